// The main window with a real sheet: what the user sees while it opens and closes projects.
#include "workspace/mainwin/main_frm.h"

#include "workspace/mainwin/main_controller.h"
#include "workspace/sheet/app_li_frm.h"
#include "support/fake_prompts.h"
#include "support/program_folder.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

class MainWindow : public testing_support::ProgramFolder {
protected:
    void SetUp() override
    {
        ProgramFolder::SetUp();
        session.CloseLedger(); // the window's start loads its own
    }
    void TearDown() override
    {
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ProgramFolder::TearDown();
    }

    // Sheets the user can see in the document area, or anywhere.
    int VisibleSheets() const
    {
        int shown = 0;
        for (QWidget* w : QApplication::allWidgets())
            if (w->isVisible() && (qobject_cast<TAppLiFrm*>(w) || qobject_cast<QMdiSubWindow*>(w)))
                ++shown;
        return shown;
    }

    testing_support::FakePrompts prompts;
    std::unique_ptr<TMainFrm> window;
};

TEST_F(MainWindow, OpeningAnotherProjectTakesTheOldSheetAwayBeforeTheLedgerShows)
{
    window = std::make_unique<TMainFrm>(prompts, session);
    window->setShowLedgerOnActivate(false);
    window->controller().SetCalcMethodDialog([](TAppAttob*) { return false; }); // no modal dialog in the test
    addEntry("a");
    writeProject("a", 1);
    window->show();
    ASSERT_TRUE(window->controller().Open([] { return 1; }));
    ASSERT_NE(AppLiFrm, nullptr);
    ASSERT_EQ(VisibleSheets(), 2); // the sheet and its frame

    int shownBehindTheLedger = -1;
    EXPECT_FALSE(window->controller().Open([&] {
        shownBehindTheLedger = VisibleSheets();
        return 0; // the ledger cancelled
    }));
    EXPECT_EQ(shownBehindTheLedger, 0);
    EXPECT_EQ(AppLiFrm, nullptr);
    EXPECT_TRUE(window->MdiArea->subWindowList().empty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(VisibleSheets(), 0);
}

} // namespace

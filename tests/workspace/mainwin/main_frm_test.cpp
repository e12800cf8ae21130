// The main window with a real sheet: what the user sees while it opens and closes projects.
#include "workspace/mainwin/main_frm.h"

#include "workspace/mainwin/main_controller.h"
#include "printing/print_frm.h"
#include "workspace/sheet/app_li_frm.h"
#include "workspace/treeview/check_tree_view.h"
#include "workspace/treeview/my_tree_view.h"
#include "core/globals/global_var.h"
#include "core/model/section_list.h"
#include "core/text/cp936.h"
#include "platform/string_grid.h"
#include "support/fake_prompts.h"
#include "support/program_folder.h"
#include "support/sample_dek.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

#include <filesystem>
#include <string>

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

    // The main window shown with the sheet open on project "a" of the given parts (no modal dialog on the way).
    bool OpenSheet(int parts)
    {
        window = std::make_unique<TMainFrm>(prompts, session);
        window->setShowLedgerOnActivate(false);
        window->controller().SetCalcMethodDialog([](TAppAttob*) { return false; });
        addEntry("a");
        writeProject("a", parts);
        window->show();
        return window->controller().Open([] { return 1; }) && AppLiFrm != nullptr;
    }

    testing_support::FakePrompts prompts;
    std::unique_ptr<TMainFrm> window;
};

TEST_F(MainWindow, OpeningAnotherProjectTakesTheOldSheetAwayBeforeTheLedgerShows)
{
    ASSERT_TRUE(OpenSheet(1));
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

// Clicks the tool bar's button of the action and answers the modal window it opens by clicking the button
// with that text; the window's title, or empty when none opened.
std::string ClickAndClose(QToolBar& bar, QAction* action, const QString& closeText)
{
    std::string title;
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        title = modal->windowTitle().toStdString();
        for (QAbstractButton* b : modal->findChildren<QAbstractButton*>())
            if (b->text() == closeText) {
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
        modal->close();
    });
    QWidget* button = bar.widgetForAction(action);
    if (!button || !button->isEnabled())
        return "(no button)";
    QTest::mouseClick(button, Qt::LeftButton);
    return title;
}

TEST_F(MainWindow, ToolBarOpensLibraryMaintenanceAndTheTotalsPartWizardOverTheSheet)
{
    ASSERT_TRUE(OpenSheet(2));

    EXPECT_EQ(ClickAndClose(*window->ToolBar1, window->btnDekWh, QString::fromUtf8("关闭(&C)")), "定额库维护");
    EXPECT_NE(AppLiFrm, nullptr) << "the sheet stays open";
    EXPECT_EQ(ClickAndClose(*window->ToolBar1, window->tbtCreateHzFb, QString::fromUtf8("关闭(&C)")),
              "工程量汇总分部生成向导");
}

// A library edited while the maintenance window is open shows in the open sheet once the window closes, and
// the sheet's library combo keeps showing it, also after the project's properties reload the libraries.
TEST_F(MainWindow, LibraryEditedInMaintenanceIsReloadedAndStaysChosenInTheSheet)
{
    const std::filesystem::path folder = root / "定额库";
    std::filesystem::create_directories(folder);
    write((folder / "2002定额库.lst").string(), cp936::gbk("土建\r\n装饰\r\n"));
    const std::string file = (folder / "土建.Dek").string();
    auto writeLibrary = [&file](const char* quotaName) {
        TSectionList library;
        testing_support::AddSampleChapter(library, "砌筑", {{"1-1", quotaName, "m3"}});
        return static_cast<bool>(library.SaveToFile(file, 0, false));
    };
    ASSERT_TRUE(writeLibrary("砖墙"));
    ASSERT_TRUE(OpenSheet(1));
    ASSERT_EQ(AppLiFrm->asgDek->grid().cell(2, 1), cp936::gbk("砖墙"));

    // The library saved as its editor saves it while the maintenance window is open.
    bool edited = false;
    QTimer::singleShot(0, [&] {
        edited = writeLibrary("混凝土墙");
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    window->mmiDekWh->trigger();
    ASSERT_TRUE(edited);
    EXPECT_EQ(AppLiFrm->asgDek->grid().cell(2, 1), cp936::gbk("混凝土墙"));
    EXPECT_EQ(CurDek->GetObject(0)->DeList->GetObject(0)->DEMC, cp936::gbk("混凝土墙"));
    EXPECT_EQ(AppLiFrm->cbbDek->currentText(), QString::fromUtf8("土建"));

    QTimer::singleShot(0, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    window->OptbtClick();
    EXPECT_EQ(AppLiFrm->cbbDek->currentText(), QString::fromUtf8("土建"));
    EXPECT_EQ(AppLiFrm->cmbInfoPrice->currentText(), QString::fromUtf8("土建"));
    EXPECT_EQ(AppLiFrm->asgDek->grid().cell(2, 1), cp936::gbk("混凝土墙"));
}

// With a part selected in the sheet, the print dialog opens on that part with the project's node expanded.
TEST_F(MainWindow, PrintDialogOpensOnTheSelectedPartWithTheProjectExpanded)
{
    ASSERT_TRUE(OpenSheet(2));
    AppLiFrm->MyTv->SetSelected(AppLiFrm->MyTv->GetNodeFromIndex(2));

    bool expanded = false;
    std::vector<bool> ticked;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TPrintFrm*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        expanded = dialog->myTv->topLevelItem(0) && dialog->myTv->topLevelItem(0)->isExpanded();
        ticked = dialog->Ticks().partChecked;
        dialog->close();
    });
    window->PrinttbtClick();
    EXPECT_TRUE(expanded);
    EXPECT_EQ(ticked, (std::vector<bool>{false, true}));
}

} // namespace

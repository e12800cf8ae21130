// The main window with a real sheet: what the user sees while it opens and closes projects.
#include "workspace/mainwin/main_frm.h"

#include "workspace/mainwin/main_controller.h"
#include "printing/page_set_frm.h"
#include "printing/print_frm.h"
#include "ground/display_settings.h"
#include "workspace/ledger/gc_tz_frm.h"
#include "workspace/sheet/window/app_li_frm.h"
#include "treeview/check_tree_view.h"
#include "treeview/my_tree_view.h"
#include "core/globals/global_var.h"
#include "core/globals/screen_units.h"
#include "core/model/section_list.h"
#include "core/text/cp936.h"
#include "platform/qt_text.h"
#include "platform/string_grid.h"
#include "support/fake_prompts.h"
#include "support/program_folder.h"
#include "support/sample_dek.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

#include <array>
#include <filesystem>
#include <functional>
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

// The item grid's six columns in their order: 序号, 部位, 项目名称, 单位, 数量, 计算式.
using ColumnWidths = std::array<int, 6>;

// Runs open, which shows a modal window; once a window of the type Dialog is the active modal one, answer
// acts on it as the user would. False when no such window came.
template <class Dialog>
bool AnswerModal(const std::function<void()>& open, const std::function<void(Dialog&)>& answer)
{
    bool answered = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll.stop();
        answered = true;
        answer(*dialog);
    });
    poll.start();
    open();
    return answered;
}

class ProjectWidths : public MainWindow {
protected:
    // The project file's six widths in centimetres, in the grid's column order.
    void giveOwnWidths(const std::string& name, const std::array<double, 6>& cm)
    {
        TAppList list;
        const std::string file = projectfiles::ProjectFile(name);
        ASSERT_TRUE(list.LoadFromFile(file, false));
        TAppAttob& att = *list.GetAttOb();
        att.XHK = cm[0], att.BWK = cm[1], att.GGK = cm[2], att.DWK = cm[3], att.SLK = cm[4], att.JSK = cm[5];
        ASSERT_TRUE(list.SaveToFile(file, 0, false));
    }

    int ppi() const { return static_cast<int>(window->screen()->logicalDotsPerInch() + 0.5); }

    ColumnWidths pixels(const std::array<double, 6>& cm) const
    {
        ColumnWidths px{};
        for (std::size_t c = 0; c < px.size(); ++c)
            px[c] = CmToPixels(cm[c], ppi());
        return px;
    }

    ColumnWidths settingsWidths() const
    {
        const mainwin::DisplaySettings s = mainwin::ReadDisplaySettings(mainwin::SettingsFile(), ppi());
        return {s.NumColWidth, s.PartColWidth, s.TypeColWidth, s.UnitColWidth, s.SLColWidth, s.CalcColWidth};
    }

    // What the item grid shows: the fixed first column stands in the row header, the others in the header.
    static ColumnWidths shownWidths()
    {
        ColumnWidths shown{};
        QTableView& grid = *AppLiFrm->sgCalc;
        shown[0] = grid.verticalHeader()->isVisible() ? grid.verticalHeader()->width() : 0;
        for (int c = 1; c < static_cast<int>(shown.size()); ++c)
            shown[c] = grid.horizontalHeader()->sectionSize(c);
        return shown;
    }

    // The ledger as the user works it: the project's row clicked, then "打开工程".
    bool openFromLedger(const std::string& name)
    {
        const bool shown = AnswerModal<ledger::TGcTzFrm>([this] { window->OpentbtClick(); }, [&](ledger::TGcTzFrm& d) {
            const QList<QTableWidgetItem*> rows = d.sgFileList->findItems(platform::fromGbk(name), Qt::MatchExactly);
            if (rows.size() != 1)
                return d.reject();
            QTest::mouseClick(d.sgFileList->viewport(), Qt::LeftButton, {},
                              d.sgFileList->visualItemRect(rows[0]).center());
            QListWidget* bar = d.fcOutlookBar1OutlookList1;
            const QList<QListWidgetItem*> open = bar->findItems(QString::fromUtf8("打开工程"), Qt::MatchExactly);
            if (open.size() != 1)
                return d.reject();
            QTest::mouseClick(bar->viewport(), Qt::LeftButton, {}, bar->visualItemRect(open[0]).center());
        });
        QCoreApplication::processEvents();
        return shown && AppLiFrm && CurGcOb && CurGcOb->Mc == name;
    }

    // 界面设置 with the widths typed into it, closed with 确定 (saving into the settings is ticked).
    bool setWidthsInLayoutDialog(const std::array<double, 6>& cm)
    {
        return AnswerModal<TfrmPageSet>([this] { window->mmiPageSetClick(); }, [&](TfrmPageSet& d) {
            QDoubleSpinBox* spins[] = {d.spinNumCol, d.spinPartCol, d.spinTypeCol, d.spinUnitCol, d.spinSLCol, d.spinCalcCol};
            for (std::size_t c = 0; c < cm.size(); ++c)
                spins[c]->setValue(cm[c]);
            QTest::mouseClick(d.btnOK, Qt::LeftButton);
        });
    }
};

// A project with widths of its own (XHK above 0) opens with all six of them, whatever another project's
// widths were set to before, and keeps them across its parts and pages; a project without (XHK 0) opens
// with the settings' widths.
TEST_F(ProjectWidths, AProjectOpensWithItsOwnWidthsWhateverWasOpenBefore)
{
    const std::array<double, 6> ownCm = {1.5, 3.7, 3.0, 2.0, 2.5, 9.0};
    const std::array<double, 6> narrowCm = {1.3, 1.3, 2.2, 1.6, 1.5, 8.5};
    window = std::make_unique<TMainFrm>(prompts, session);
    window->setShowLedgerOnActivate(false);
    window->controller().SetCalcMethodDialog([](TAppAttob*) { return false; });
    for (const char* name : {"own", "other", "plain"}) {
        addEntry(name);
        writeProject(name, 2);
    }
    giveOwnWidths("own", ownCm);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));

    ASSERT_TRUE(openFromLedger("other"));
    EXPECT_EQ(shownWidths(), settingsWidths()) << "XHK 0: the settings' widths";
    ASSERT_TRUE(setWidthsInLayoutDialog(narrowCm));
    ASSERT_EQ(shownWidths(), pixels(narrowCm)) << "the layout dialog's widths";

    const ColumnWidths own = pixels(ownCm);
    ASSERT_TRUE(openFromLedger("own"));
    EXPECT_EQ(shownWidths(), own) << "after another project's widths were set";
    AppLiFrm->MyTv->SetSelected(AppLiFrm->MyTv->GetNodeFromIndex(2));
    EXPECT_EQ(shownWidths(), own) << "on the second part";
    AppLiFrm->pgcProject->setCurrentIndex(1);
    AppLiFrm->pgcProject->setCurrentIndex(0);
    EXPECT_EQ(shownWidths(), own) << "back from the totals page";
    if (const QString shot = qEnvironmentVariable("WIDTHS_SHOT"); !shot.isEmpty())
        window->grab().save(shot);

    ASSERT_TRUE(openFromLedger("own"));
    EXPECT_EQ(shownWidths(), own) << "opened again";
    ASSERT_TRUE(openFromLedger("plain"));
    EXPECT_EQ(shownWidths(), pixels(narrowCm)) << "XHK 0 after own widths: the settings' widths, as 确定 saved them";
    ASSERT_TRUE(openFromLedger("other"));
    EXPECT_EQ(shownWidths(), pixels(narrowCm)) << "the widths 确定 gave the project it was open on";
}

} // namespace

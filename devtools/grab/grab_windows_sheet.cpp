#include "grab_windows.h"
#include "grab_sheet_sample.h"

#include "core/billdb/qd_db_class.h"
#include "core/globals/global_var.h"
#include "core/model/calc_columns.h"
#include "core/model/model.h"
#include "core/text/cp936.h"
#include "platform/fonts.h"
#include "platform/grid_find_dialog.h"
#include "platform/string_grid.h"
#include "support/fake_prompts.h"
#include "workspace/sheet/sheet_controller.h"
#include "workspace/sheet/window/app_li_frm.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <QMenu>
#include <QScrollBar>
#include <QTimer>

using cp936::gbk;

namespace {

TGGOb* SheetItem(TPartOb* part, const char* location, const char* name, const char* unit, const char* jss,
                 const char* memo, double jg, int state)
{
    if (!part->GGList)
        part->GGList = std::make_unique<TGGList>();
    auto* item = new TGGOb;
    item->Part = gbk(location);
    item->Mc = gbk(name);
    item->DW = gbk(unit);
    item->Jss = gbk(jss);
    item->Memo = gbk(memo);
    item->JG = jg;
    item->State = state;
    part->GGList->AddOb(item);
    return item;
}

// A project of two parts: items of one and several lines, a note, a bill item, a failed expression.
std::unique_ptr<QWidget> calcSheet()
{
    static testing_support::FakePrompts prompts;
    static TGcOb gc;
    static TAppList project;
    OpenSampleProject(gc, project);
    if (project.Count() == 0) {
        auto* earth = new TPartOb;
        earth->Mc = gbk("土石方工程");
        project.AddOb(earth);
        SheetItem(earth, "", "010101001001|平整场地", "平方米", "１２．５×４０", "", 500, 1);
        SheetItem(earth, "基础", "挖基槽土方", "立方米", "", "", 0, 0);
        SheetItem(earth, "", "A轴", "立方米", "（１２．５＋０．３×２）×１．２×１．５", "A轴基槽", 23.58, 1);
        SheetItem(earth, "", "B轴", "立方米",
                  "（１８．６＋０．３×２）×１．２×１．５＋（６．６－０．６）×１．０×１．５＋（４．２－０．６）×０．８×１．２",
                  "B轴基槽，含两道内墙基槽，按图纸结施-03计算", 46.01, 1);
        SheetItem(earth, "", "C轴", "立方米", "１８．６×１．２×１．５", "", 33.48, 1);
        SheetItem(earth, "", "1-1|人工挖地坑", "立方米", "２．４×２．４×１．８×６", "独立基础J-1", 62.21, 1);
        SheetItem(earth, "", "回填土", "立方米", "１２０－（３５．２＋", "", 0, 2);
        SheetItem(earth, "", "余土外运", "立方米", "１６５．２７－８４．６", "运距5公里", 80.67, 1);
        auto* walls = new TPartOb;
        walls->Mc = gbk("砌筑工程");
        project.AddOb(walls);
        SheetItem(walls, "", "砖基础", "立方米", "６２．４×０．２４×０．９", "", 13.48, 1);
        SheetItem(walls, "", "实心砖墙", "立方米", "（６２．４×３．０－１２．６）×０．２４", "扣门窗洞口", 41.9, 1);
        SheetItem(walls, "", "零星砌砖", "立方米", "２．１", "", 2.1, 1);
        auto* reference = new TPartOb;
        reference->Mc = gbk("基础数据");
        reference->IsRefer = true;
        project.AddOb(reference);
        SheetItem(reference, "", "外墙长", "米", "６２．４", "", 62.4, 1);
    }
    WriteSampleLibraryFolder();
    auto sheetWindow = std::make_unique<TAppLiFrm>(nullptr, &prompts);
    TAppLiFrm* w = sheetWindow.get();
    w->DispTv();
    w->SelectTreeNode(1);
    QTimer::singleShot(0, w, [w] {
        // The expression editor open on the second line of the item with two lines.
        sheet::TSheetController& c = w->Controller();
        c.Grid().setCurrentCell(calccol::Expression, 8);
        c.Cells().PlaceEditor(sheet::EditorId::Jss, calccol::Expression, 8);
        c.CommandEnded();
    });
    return sheetWindow;
}

// The item grid's menu as it pops up; the sheet window it belongs to goes with it, hidden.
std::unique_ptr<QWidget> calcSheetGridMenu()
{
    auto* w = static_cast<TAppLiFrm*>(calcSheet().release());
    QMenu* menu = w->popGg;
    menu->setParent(nullptr, Qt::Popup);
    w->setParent(menu, Qt::Widget);
    w->hide();
    menu->adjustSize();
    return std::unique_ptr<QWidget>(menu);
}

// The sheet with the tool bar's grid font "大".
std::unique_ptr<QWidget> calcSheetLargeFont()
{
    auto sheetWindow = calcSheet();
    static_cast<TAppLiFrm*>(sheetWindow.get())->SetGridFontSize(gbk("大"));
    return sheetWindow;
}

// The sheet with its bill pane in front, over the shared bill-item library copied into the sample's program
// folder when the build knows where the shared fixtures are.
std::unique_ptr<QWidget> calcSheetBillPane()
{
    UseSampleProgramFolder();
#ifdef GRAB_SHARED_FIXTURES
    QDir().mkpath(QString::fromStdString(AppPath + "清单库"));
    QFile::copy(QStringLiteral(GRAB_SHARED_FIXTURES "/QdData.Dat"),
                QString::fromStdString(TQdDbClass::LibraryFileName(AppPath)));
#endif
    auto sheetWindow = calcSheet();
    auto* w = static_cast<TAppLiFrm*>(sheetWindow.get());
    w->tQdZJSearch->setCurrentIndex(1);
    return sheetWindow;
}

// The sheet with its quota pane in front, the search tab showing what "墙" finds.
std::unique_ptr<QWidget> calcSheetQuotaPane()
{
    auto sheetWindow = calcSheet();
    auto* w = static_cast<TAppLiFrm*>(sheetWindow.get());
    w->tQdZJSearch->setCurrentIndex(0);
    w->pgcDek->setCurrentIndex(1);
    w->edtKeyword->setText(QString::fromUtf8("墙"));
    return sheetWindow;
}

// The sheet with the on-screen keyboard and the symbol panel in front, after a search of the combo for "轴".
std::unique_ptr<QWidget> calcSheetKeyboard()
{
    auto sheetWindow = calcSheet();
    auto* w = static_cast<TAppLiFrm*>(sheetWindow.get());
    w->tQdZJSearch->setCurrentIndex(w->tQdZJSearch->count() - 1);
    if (FoundClr == 0)
        FoundClr = 0x000000FF; // the settings' red, which the sample does not read
    QTimer::singleShot(0, w, [w] {
        sheet::TSheetController& c = w->Controller();
        c.Search().SearchCobEnter();
        c.Search().SearchCobChange(gbk("轴"));
        c.Search().QryAcionExecute();
        c.Search().QryAcionExecute();
        c.CommandEnded();
    });
    return sheetWindow;
}

const GrabWindowRegistration sheetWindows{
    {"calc-sheet-quota-pane", calcSheetQuotaPane},
    {"calc-sheet", calcSheet},
    {"calc-sheet-grid-menu", calcSheetGridMenu},
    {"calc-sheet-large-font", calcSheetLargeFont},
    {"calc-sheet-bill-pane", calcSheetBillPane},
    {"calc-sheet-keyboard", calcSheetKeyboard},
};

} // namespace

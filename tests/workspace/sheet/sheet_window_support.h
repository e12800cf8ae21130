#pragma once
// The real sheet window over a project held in memory, in a fresh program folder, for the window's Qt tests.
// A test class derives from QObject and this; its init() builds the project and shows the window, its cleanup()
// closes it.

#include "core/globals/global_var.h"
#include "core/model/model.h"
#include "core/model/register_model_classes.h"
#include "core/text/cp936.h"
#include "core/view/grid.h"
#include "platform/string_grid.h"
#include "support/fake_prompts.h"
#include "support/xlsx_readback.h"
#include "workspace/sheet/sheet_controller.h"
#include "workspace/sheet/window/app_li_frm.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <optional>

namespace testing_support {

class SheetWindowFixture {
protected:
    std::unique_ptr<QTemporaryDir> dir;
    FakePrompts prompts;
    std::unique_ptr<TGcOb> gc;
    std::unique_ptr<TAppList> project;
    TAppLiFrm* w = nullptr;

    sheet::TSheetController& C() { return w->Controller(); }

    // Globals reset, model classes registered and AppPath in a new temporary folder holding "工程文件".
    [[nodiscard]] bool OpenProgramFolder()
    {
        ResetGlobals();
        RegisterModelClasses();
        dir = std::make_unique<QTemporaryDir>();
        if (!dir->isValid() || !QDir(dir->path()).mkpath(QString::fromUtf8("工程文件")))
            return false;
        SetAppPath(dir->path().toStdString());
        return true;
    }

    // The column widths the grid's rows and wrapping are checked against.
    static void UseSheetColumnWidths()
    {
        NumColWidth = 38, PartColWidth = 63, TypeColWidth = 284, UnitColWidth = 40, SLColWidth = 81;
        CalcColWidth = 350;
    }

    // An empty project named nameUtf8.
    void NewProject(const char* nameUtf8)
    {
        gc = std::make_unique<TGcOb>();
        gc->Mc = cp936::gbk(nameUtf8);
        project = std::make_unique<TAppList>();
        project->AttOb = std::make_unique<TAppAttob>();
    }

    // A part with no items yet, not in the project.
    static TPartOb* NewPart(const char* nameUtf8)
    {
        auto* part = new TPartOb;
        part->Mc = cp936::gbk(nameUtf8);
        part->GGList = std::make_unique<TGGList>();
        return part;
    }

    // A part of empty items with the given names, added to the project.
    void AddPartOfItems(const char* nameUtf8, std::initializer_list<const char*> itemNames)
    {
        TPartOb* part = NewPart(nameUtf8);
        for (const char* name : itemNames) {
            auto* item = new TGGOb;
            item->Mc = cp936::gbk(name);
            part->GGList->AddOb(item);
        }
        project->AddOb(part);
    }

    // The project made current and the window shown at 1000×600; active, when asked, with the keyboard's focus.
    [[nodiscard]] bool ShowWindow(bool active)
    {
        CurGcOb = gc.get();
        CurAppList = project.get();
        w = new TAppLiFrm(nullptr, &prompts);
        AppLiFrm = w;
        w->resize(1000, 600);
        w->show();
        if (!active)
            return QTest::qWaitForWindowExposed(w);
        w->activateWindow();
        return QTest::qWaitForWindowActive(w);
    }

    // The parts tree filled and the first part selected.
    void ShowFirstPart()
    {
        w->DispTv();
        w->SelectTreeNode(1);
    }

    // Opens a cell's editor as a click does, and waits for its focus.
    void ClickCell(int col, int row, QWidget* edit)
    {
        C().Grid().setCurrentCell(col, row);
        C().Input().MousePressedAt(0);
        C().Grid().events().OnClickCell(col, row);
        QTRY_VERIFY(edit->hasFocus());
    }

    // The sheet's pages, as their tabs stand.
    static constexpr int kItemsTab = 0;
    static constexpr int kTotalsTab = 1;

    void ClickTab(int index)
    {
        QTabBar* bar = w->pgcProject->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }

    // The totals page exported by its button as the "05清单" workbook, read back.
    std::optional<xlsx_readback::Sheet> ExportTotals05()
    {
        constexpr int kForm05 = 0; // the export choice "05清单"
        const QString book = dir->filePath("05.xlsx");
        prompts.fileAnswers = {book.toStdString()};
        w->cbExportSelect->setCurrentIndex(kForm05);
        QTest::mouseClick(w->btnExportTj, Qt::LeftButton);
        return xlsx_readback::Read(book.toStdString());
    }

    void CloseWindow()
    {
        delete AppLiFrm;
        w = nullptr;
    }

    // Everything the window and the test set back as it was; call after CloseWindow.
    void ForgetProject()
    {
        CurGcOb = nullptr;
        CurAppList = nullptr;
        project.reset();
        gc.reset();
        dir.reset();
        prompts.messages.clear();
        prompts.inputs.clear();
        ResetGlobals();
    }
};

} // namespace testing_support

#pragma once
// The quota-library editor's window (caption "定额库编辑"): a thin form over TDekEditor. It holds the two
// trees and the two grids the controller fills, forwards every command to it and shows what its Commands
// say. EditDek opens it modally.

#include "core/view/grid_model.h"
#include "libraries/dek_dialogs_frm.h"
#include "libraries/logic/dek_editor.h"
#include "treeview/my_tree_view.h"

#include <QDialog>

#include <memory>
#include <string>

class QAction;
class QTabWidget;
class QToolButton;
class TSectionList;

namespace platform {
class TStringGrid;
}

class TfrmEditDek : public QDialog {
    Q_OBJECT
public:
    TfrmEditDek(ports::Prompts& prompts, QWidget* parent = nullptr);
    ~TfrmEditDek() override;

    void Init(const std::string& fileName, TSectionList* list) { editor_->Init(fileName, list); }
    TDekEditor& editor() { return *editor_; }

    QTabWidget* pcMain;
    TMyTreeView* tvSection;
    TMyTreeView* tvDEDH;
    platform::TStringGrid* sgDeEdit;
    platform::TStringGrid* grdDEDH;
    QToolButton *btnAddRow, *btnInsertRow, *btnDelRow, *btnCopyRow, *btnPasteRow, *btnSearch, *btnExit;
    QAction *pmAddSection, *pmInsertSection, *pmDelSection, *pmCopySection, *pmPasteSection, *pmRename,
        *pmCheckIn, *pmExport, *S1, *N7, *N8, *pmiMegDek;
    QAction *pmAddRow, *pmInsertRow, *pmDelRow, *pmCopyRow, *pmPasteRow, *pmSearchDe, *pmSearchNext;
    QAction *mmiAddChild_DEDH, *mmiAdd_DEDH, *mmiDelete_DEDH, *mmiSetNode_DEDH, *mmiImportByJJSoft;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override; // Escape closes through the close question too

private:
    void buildSectionTab(QWidget* page);
    void buildNavigationTab(QWidget* page);
    void applyCommands();

    view::GridModel deGrid_{4, 2, 1, 1};
    view::GridModel navGrid_{4, 2, 1, 1};
    QtDekEditorDialogs dialogs_;
    std::unique_ptr<TDekEditor> editor_;
};

// Opens the editor on the library file (".Dek", UTF-8 path), or on the caller's list of that library when one
// is given, and returns when the window has closed: true when the caller's list received the edits.
bool EditDek(const std::string& fileName, TSectionList* list, ports::Prompts& prompts, QWidget* parent = nullptr);

// The main window's supplementary-library command: the editor on the session's supplementary library, whose
// change the session then notes so that it is saved with the sheet.
void EditSupplementaryDek(ports::Prompts& prompts, QWidget* parent = nullptr);

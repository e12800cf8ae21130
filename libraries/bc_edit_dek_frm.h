#pragma once
// The supplementary-library editor's window (caption "用户补充定额库编辑"): a thin form over TBcDekEditor
// with the navigation tree, the grid of the library's quotas and the node buttons. EditBcDek opens it
// modally.

#include "core/view/grid_model.h"
#include "libraries/logic/bc_edit_dek.h"
#include "treeview/my_tree_view.h"

#include <QDialog>

#include <memory>
#include <string>

class QAction;
class QPushButton;
class TSectionList;

namespace platform {
class TStringGrid;
}

class TfrmBcEditDek : public QDialog {
    Q_OBJECT
public:
    TfrmBcEditDek(ports::Prompts& prompts, QWidget* parent = nullptr);
    ~TfrmBcEditDek() override;

    // False when the name cannot name a library file (the user has been told).
    bool Init(TSectionList* list, const std::string& name) { return editor_->Init(list, name); }
    TBcDekEditor& editor() { return *editor_; }

    TMyTreeView* TvBcDe;
    platform::TStringGrid* sgBcDe;
    QPushButton *btnNewNode, *BtnInsetNode, *BtnDelNode, *BtnRenNode, *BtnqueryDe, *BtnEditDe, *BtnreshedDE,
        *btnExit;
    QAction *pmAddNode, *pmInsertNode, *pmDelNode, *pmRenNode, *PmiSetOption, *S1;

    void done(int result) override; // saves the navigation tree once, however the window closes

private:
    void BtnEditDeClick();

    ports::Prompts& prompts_;
    view::GridModel grid_{4, 2, 1, 1};
    std::unique_ptr<TBcDekEditor> editor_;
    bool closed_ = false;
};

// Opens the editor on the navigation tree of the library called name (code page 936) and, without a list,
// on the library file itself; returns when the window has closed: false when the name was refused.
bool EditBcDek(TSectionList* list, const std::string& name, ports::Prompts& prompts, QWidget* parent = nullptr);

// The main window's supplementary-library command, bound to no control: the editor on the session's
// supplementary library under the name "用户补充定额库".
void mmiEdtIdxClick(ports::Prompts& prompts, QWidget* parent = nullptr);

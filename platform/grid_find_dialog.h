#pragma once
// The grid's find dialog "查找文字": a text, a direction, a scope and the search options; "确定" finds
// the next match from the last one and makes it the grid's current cell. The first search after the text
// or an option changed starts at the beginning of the order; when nothing (more) is found the dialog says
// "没有找到" or "查找完毕" and the next search starts over.

#include "core/ports/prompts.h"
#include "core/view/grid_find.h"

#include <QDialog>

#include <optional>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QPushButton;

namespace platform {

class TGridFindDialog : public QDialog {
    Q_OBJECT
public:
    TGridFindDialog(ports::Prompts& prompts, QWidget* parent = nullptr);

    void setGrid(view::GridModel* grid);
    view::GridModel* grid() const { return grid_; }

    // The dialog's state as options, and the other way round.
    view::FindOptions options() const;
    void setOptions(const view::FindOptions& options);

    // One press of "确定". Returns the cell found.
    std::optional<view::CellPos> findNext();

    QPushButton* findButton() const { return findButton_; }

private:
    void restart();

    ports::Prompts& prompts_;
    view::GridModel* grid_ = nullptr;
    QComboBox* text_;
    QButtonGroup* direction_;
    QButtonGroup* scope_;
    QCheckBox* matchCase_;
    QCheckBox* wholeCell_;
    QCheckBox* matchStart_;
    QCheckBox* ignoreHtml_;
    QCheckBox* fixedCells_;
    QCheckBox* wildcards_;
    QPushButton* findButton_;
    std::optional<view::CellPos> last_;
    bool foundSinceStart_ = false;
};

} // namespace platform

/*
 * Builds the find dialog and runs one search step per press. options() reads the widgets into
 * view::FindOptions. findNext passes these, with the last cell found, to view::FindInGrid and
 * makes the result the grid's current cell. A change of text, direction, scope or any check box,
 * as well as setGrid and setOptions, calls restart. restart clears the last cell and the found
 * flag, so the next search begins anew.
 */
#include "platform/grid_find_dialog.h"

#include "core/text/cp936.h"
#include "platform/qt_text.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace platform {

namespace {

// The radio buttons get ids 0, 1, 2 and so on in label order; options() and setOptions cast these
// to and from the direction and scope enums. The first button starts checked.
QGroupBox* radioGroup(const QString& title, const QStringList& labels, QButtonGroup* group, QWidget* parent)
{
    auto* box = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(box);
    for (int i = 0; i < labels.size(); ++i) {
        auto* b = new QRadioButton(labels[i], box);
        group->addButton(b, i);
        layout->addWidget(b);
    }
    group->button(0)->setChecked(true);
    return box;
}

} // namespace

TGridFindDialog::TGridFindDialog(ports::Prompts& prompts, QWidget* parent) : QDialog(parent), prompts_(prompts)
{
    setWindowTitle(QStringLiteral("查找文字"));
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("查找文字："), this));
    text_ = new QComboBox(this);
    text_->setEditable(true);
    text_->setMinimumWidth(240);
    top->addWidget(text_, 1);

    direction_ = new QButtonGroup(this);
    scope_ = new QButtonGroup(this);
    // In the order forward by rows, forward by columns, backward by rows, backward by columns, each label
    // naming the way the search goes.
    QGroupBox* directionBox = radioGroup(QStringLiteral("查找方向"),
                                         {QStringLiteral("从上到下"), QStringLiteral("往左到右"),
                                          QStringLiteral("从下到上"), QStringLiteral("往右到左")},
                                         direction_, this);
    QGroupBox* scopeBox = radioGroup(QStringLiteral("范围"),
                                     {QStringLiteral("整个表格"), QStringLiteral("当前行"), QStringLiteral("当前列"),
                                      QStringLiteral("Selected cells")},
                                     scope_, this);
    auto* optionBox = new QGroupBox(QStringLiteral("选项"), this);
    auto* optionLayout = new QVBoxLayout(optionBox);
    // Each check box restarts the search when toggled, since a changed option makes a new search.
    auto check = [&](const QString& label) {
        auto* c = new QCheckBox(label, optionBox);
        optionLayout->addWidget(c);
        connect(c, &QCheckBox::toggled, this, &TGridFindDialog::restart);
        return c;
    };
    matchCase_ = check(QStringLiteral("检查大小写"));
    wholeCell_ = check(QStringLiteral("匹配整个文字"));
    matchStart_ = check(QStringLiteral("匹配第一个单词"));
    ignoreHtml_ = check(QStringLiteral("忽略超文本"));
    fixedCells_ = check(QStringLiteral("查找标题"));
    wildcards_ = check(QStringLiteral("通配符(*,?)"));

    auto* groups = new QHBoxLayout;
    groups->addWidget(directionBox);
    groups->addWidget(scopeBox);
    groups->addWidget(optionBox);

    auto* buttons = new QDialogButtonBox(this);
    findButton_ = buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    QPushButton* cancel = buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    findButton_->setDefault(true);
    // The press does not close the dialog; findNext only moves the grid's current cell, so the
    // dialog stays open for the next press.
    connect(findButton_, &QPushButton::clicked, this, [this] { findNext(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(groups);
    layout->addWidget(buttons);

    connect(text_, &QComboBox::editTextChanged, this, &TGridFindDialog::restart);
    connect(direction_, &QButtonGroup::idClicked, this, &TGridFindDialog::restart);
    connect(scope_, &QButtonGroup::idClicked, this, &TGridFindDialog::restart);
}

void TGridFindDialog::setGrid(view::GridModel* grid)
{
    grid_ = grid;
    restart();
}

void TGridFindDialog::restart()
{
    last_.reset();
    foundSinceStart_ = false;
}

view::FindOptions TGridFindDialog::options() const
{
    view::FindOptions o;
    o.text = toGbk(text_->currentText());
    // When no button is checked (id -1), the first one, 0, is used.
    o.direction = static_cast<view::FindDirection>(std::max(direction_->checkedId(), 0));
    o.scope = static_cast<view::FindScope>(std::max(scope_->checkedId(), 0));
    o.matchCase = matchCase_->isChecked();
    o.wholeCell = wholeCell_->isChecked();
    o.matchStart = matchStart_->isChecked();
    o.ignoreHtml = ignoreHtml_->isChecked();
    o.fixedCells = fixedCells_->isChecked();
    o.wildcards = wildcards_->isChecked();
    return o;
}

void TGridFindDialog::setOptions(const view::FindOptions& o)
{
    text_->setEditText(fromGbk(o.text));
    direction_->button(static_cast<int>(o.direction))->setChecked(true);
    scope_->button(static_cast<int>(o.scope))->setChecked(true);
    matchCase_->setChecked(o.matchCase);
    wholeCell_->setChecked(o.wholeCell);
    matchStart_->setChecked(o.matchStart);
    ignoreHtml_->setChecked(o.ignoreHtml);
    fixedCells_->setChecked(o.fixedCells);
    wildcards_->setChecked(o.wildcards);
    // Restarts even when no check box or text changed, because setChecked on a radio button emits
    // no idClicked.
    restart();
}

std::optional<view::CellPos> TGridFindDialog::findNext()
{
    const view::FindOptions o = options();
    // With an empty search text or no grid, nothing happens, not even a message.
    if (!grid_ || o.text.empty())
        return std::nullopt;
    // A text not yet in the list is put at its top. Blocking signals keeps insertItem and
    // setEditText from emitting editTextChanged, which would restart and lose the last position.
    if (text_->findText(text_->currentText()) < 0) {
        const QSignalBlocker quiet(text_); // keeping the text in the list is no new search
        const QString typed = text_->currentText();
        text_->insertItem(0, typed);
        text_->setEditText(typed);
    }
    const auto found = view::FindInGrid(*grid_, o, last_);
    if (!found) {
        // If a match was found since the start, no further match means the search is finished;
        // otherwise there was no match at all. In both cases the next press starts over.
        const bool finished = foundSinceStart_;
        restart();
        prompts_.messageBox(cp936::gbk(finished ? "查找完毕" : "没有找到"), cp936::gbk("查找文字"),
                            ports::MsgIcon::Information, ports::MsgButtons::OK);
        return std::nullopt;
    }
    last_ = found;
    foundSinceStart_ = true;
    grid_->setCurrentCell(found->col, found->row);
    return found;
}

} // namespace platform

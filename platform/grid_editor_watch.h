#pragma once
// Watches an open in-place editor of a grid for what ends its edit without taking the keyboard focus from
// it: a mouse press elsewhere in its window (a cell, a tool button, an empty spot, the grid's header or
// scroll bar), a wheel turned there (which would scroll the editor out of view), a shortcut (a button's Alt
// key, a menu command) and the close of its window. Each ends the edit before it acts, so that what the
// editor holds is stored first and the keyboard stays with the grid. The watch lives as long as the editor
// (it is the editor's child) and stops when the editor is hidden.

#include <QObject>

#include <functional>

class QWidget;

namespace platform {

class GridEditorWatch : public QObject {
public:
    GridEditorWatch(QWidget& editor, std::function<void()> endEdit);
    ~GridEditorWatch() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool inEditor(const QObject* object) const;

    QWidget& editor_;
    std::function<void()> endEdit_;
};

} // namespace platform

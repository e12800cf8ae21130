#pragma once
// One in-place editor of the item grid. Its text, caret and selection are the edit control's, reached
// through its port; where it stands and how it looks is held here, and the window shows that once per user
// action. Texts are code page 936 and positions count bytes of that text.

#include "workspace/sheet/editor_port.h"

#include "core/globals/global_var.h"

#include <string>

namespace sheet {

// The three editors: the name cell (GgEdt), the expression and note cells (JssEdt), the location cell (BuWeiEdt).
enum class EditorId { Gg, Jss, BuWei };

struct CellRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const CellRect&, const CellRect&) = default;
};

struct CellEditor {
    CellEditor() = default;
    CellEditor(const CellEditor&) = delete;
    CellEditor& operator=(const CellEditor&) = delete;

    // The control that holds the text from now on; none goes back to the plain text port.
    void Attach(EditorPort* control) { port_ = control ? control : &own_; }
    EditorPort& Edit() { return *port_; }
    const EditorPort& Edit() const { return *port_; }
    std::string text() const { return port_->text(); }
    int caret() const { return port_->caret(); }
    int selLength() const { return port_->selLength(); }
    void setText(const std::string& text, int caret = 0) { port_->setText(text, caret); }
    void setCaret(int caret) { port_->select(caret, 0); }
    void showTyped(const std::string& text, int caret) { port_->showTyped(text, caret); }
    void clear() { port_->setText(std::string(), 0); }

    bool visible = false;
    bool modified = false;
    int tag = 0;          // the grid row the editor was placed on
    CellRect bounds;      // in the grid's cell coordinates
    TColor color = 0;     // background
    TColor fontColor = 0;
    int adjustTop = 1;
    int adjustLeft = 3;

private:
    TextEditorPort own_;
    EditorPort* port_ = &own_;
};

} // namespace sheet

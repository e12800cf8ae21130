/*
 * Gives every port its selection helpers, built only on text, caret, selLength and setText, and
 * gives the plain port a text whose caret and selection are always clamped into it.
 * replaceSelection rebuilds the whole text and hands it to setText, which clears the selection.
 */
#include "workspace/sheet/editor_port.h"

#include <algorithm>

namespace sheet {

namespace {

// A negative size counts as 0.
int ClampTo(int v, int size) { return std::clamp(v, 0, std::max(size, 0)); }

} // namespace

std::string EditorPort::selectedText() const
{
    const std::string all = text();
    const int size = static_cast<int>(all.size());
    const int at = ClampTo(caret(), size);
    return all.substr(static_cast<std::size_t>(at), static_cast<std::size_t>(ClampTo(selLength(), size - at)));
}

void EditorPort::replaceSelection(const std::string& inserted, int caretBack)
{
    std::string all = text();
    const int size = static_cast<int>(all.size());
    const int at = ClampTo(caret(), size);
    const int sel = ClampTo(selLength(), size - at);
    all.replace(static_cast<std::size_t>(at), static_cast<std::size_t>(sel), inserted);
    // Inserting "()" with caretBack 1 leaves the caret between the parentheses.
    setText(all, at + static_cast<int>(inserted.size()) - caretBack);
}

void TextEditorPort::setText(const std::string& text, int caret)
{
    text_ = text;
    caret_ = ClampTo(caret, static_cast<int>(text_.size()));
    selLength_ = 0;
}

void TextEditorPort::select(int start, int length)
{
    caret_ = ClampTo(start, static_cast<int>(text_.size()));
    selLength_ = ClampTo(length, static_cast<int>(text_.size()) - caret_);
}

} // namespace sheet

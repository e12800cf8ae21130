#pragma once
// The token menu's items and the edits that put a token or a text into an edit box: a token's caption has
// "..." where the box's selection goes ("平方(...)" on 3+4 gives 平方(3+4)).

#include "workspace/sheet/editor_port.h"

#include <span>
#include <string>
#include <string_view>

namespace sheet {

struct TokenItem {
    const char* caption; // UTF-8
    const char* hint;
};

// The token menu's items in their order.
std::span<const TokenItem> TokenItems();

// Splits a token at its first "...": what stands before and what follows. False when it has none.
bool SplitToken(std::string_view text, std::string& left, std::string& right);

// Types a text into an edit box over its selection, or at its caret; the caret ends after it, or between the
// brackets when the text holds "()" (SQRT() leaves the caret inside).
void InsertAtCaret(EditorPort& box, const std::string& text);
// Puts left before and right after the box's selection, or both at its caret when nothing is selected; the
// caret ends before right.
void WrapSelection(EditorPort& box, const std::string& left, const std::string& right);

} // namespace sheet

/*
 * Holds the token menu's captions and the edits behind them. SplitToken cuts a caption at "...",
 * WrapSelection surrounds the box's selection, and InsertAtCaret types a text over the selection.
 */
#include "workspace/sheet/token_text.h"

namespace sheet {

namespace {

constexpr std::string_view kSelectionMark = "...";

constexpr TokenItem kTokens[] = {
    {"(...)", "加入括号"},        {"{...}", "加入花括号"},     {"[...]", "注释"},
    {"平方(...)", "开平方"},      {"平方根(...)", "开平方根"}, {"绝对值(...)", "绝对值"},
    {"取整(...)", "取整"},        {"正弦(...)", "正弦"},       {"余弦(...)", "余弦"},
    {"反正切(...)", "反正切"},
};

} // namespace

std::span<const TokenItem> TokenItems() { return kTokens; }

bool SplitToken(std::string_view text, std::string& left, std::string& right)
{
    // "." is ASCII and never a trail byte, so a plain search cannot stop inside a character.
    const std::size_t at = text.find(kSelectionMark);
    if (at == std::string_view::npos)
        return false;
    left = std::string(text.substr(0, at));
    // A caption ending in "..." gives an empty right part.
    right = std::string(text.substr(at + kSelectionMark.size()));
    return true;
}

void InsertAtCaret(EditorPort& box, const std::string& text)
{
    // Any "()" moves the caret one byte back, between the brackets: "SQRT()" leaves it before ")".
    const bool pair = text.find("()") != std::string::npos;
    box.replaceSelection(text, pair ? 1 : 0);
}

void WrapSelection(EditorPort& box, const std::string& left, const std::string& right)
{
    const std::string selected = box.selectedText();
    // With "3+4" selected, left "平方(" and right ")", this gives "平方(3+4)" with the caret
    // right.size() = 1 byte back, before ")".
    box.replaceSelection(left + selected + right, static_cast<int>(right.size()));
}

} // namespace sheet

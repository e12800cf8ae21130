/*
 * Holds the expression (jss) and note (memo) of the item being edited, with both wrapped into
 * lines, and applies the editor's key rules to the one line the editor shows. Key, Insert and
 * Replace build a new line. Apply runs the line rules and joins the line back into its whole text.
 * Commit fits the note to the expression's lines, rewraps, places the row and caret, and records
 * the change. Told then passes that change to the observers once. Odd rows edit the note and the
 * other rows edit the expression, and LineIndex maps a row to a line of the item.
 */
#include "workspace/sheet/edited_item.h"

#include "workspace/sheet/line_text.h"
#include "workspace/sheet/sheet_keys.h"

#include "core/globals/global_var.h"
#include "core/model/gg_list.h"
#include "core/model/gg_ob.h"
#include "core/model/item_eval.h"
#include "core/text/cp936.h"
#include "core/text/one_line.h"
#include "core/text/wrap_text.h"
#include "core/view/grid.h"
#include "core/view/virtual_keys.h"

#include <algorithm>
#include <string_view>

using cp936::gbk;

namespace sheet {

namespace {

// The length as int, so that caret arithmetic stays signed.
int Size(const std::string& s) { return static_cast<int>(s.size()); }

// The keys whose typed character is an arithmetic operator, on the main block or on the numeric
// keypad.
bool IsArithKey(int key, bool withShift)
{
    return (key == key::Digit8 && withShift) || (key == key::OemPlus && withShift) || key == vk::Multiply ||
           key == vk::Add || key == vk::Subtract || key == vk::Divide || (key == key::OemSlash && !withShift);
}

// The closing half a key's opening character pairs with; none for another key.
std::string ClosingOf(int key, bool withShift, bool expressionRow)
{
    if (key == key::Digit9 && withShift)
        return ")";
    if (key == key::OemComma && withShift)
        return ">";
    // On an expression row the unshifted bracket closes with the double-byte bracket that gbk
    // converts; on a note row it closes with the ASCII one.
    if (key == key::OemBracketOpen)
        return withShift ? "}" : expressionRow ? gbk("］") : "]";
    if (key == key::OemQuote)
        return "\"";
    return {};
}

} // namespace

// Leaves row_, caret_ and change_ as they are and tells no observer. The expression and the note
// are wrapped with different flags, at the same width.
void EditedItem::Load(TGGOb* item)
{
    item_ = item;
    jss_ = item ? item->Jss : std::string();
    memo_ = item ? item->Memo : std::string();
    if (item) {
        jssLines_ = WrapTextList(jss_, CharsPerLine, false);
        memoLines_ = WrapTextList(memo_, CharsPerLine, true);
    } else {
        jssLines_.clear();
        memoLines_.clear();
    }
}

void EditedItem::MarkEdited(TGGList* list, const TGGOb* item)
{
    // IndexOf gives -1 for a null list, a null item or an item the list does not hold, so in each
    // of these cases the old mark stays.
    const int index = list && item ? list->IndexOf(item) : -1;
    if (index < 0)
        return;
    UnmarkEdited(list);
    list->GetObject(index)->isEdit = true;
}

void EditedItem::UnmarkEdited(TGGList* list)
{
    // A null list or a null entry is skipped.
    for (int i = 0; list && i < list->Count(); ++i)
        if (TGGOb* item = list->GetObject(i))
            item->isEdit = false;
}

bool EditedItem::IsEdited(const TGGOb* item) { return item && item->isEdit; }

std::string EditedItem::StoredMemo() const
{
    // The note is padded against the expression's current line count.
    return PaddedMemo(memo_, static_cast<int>(jssLines_.size()), CharsPerLine);
}

const std::string& EditedItem::Line(TextKind kind, int k) const
{
    // A static empty string, so that the reference returned for an out-of-range k stays valid.
    static const std::string kNone;
    const std::vector<std::string>& lines = Lines(kind);
    return k >= 0 && k < static_cast<int>(lines.size()) ? lines[static_cast<std::size_t>(k)] : kNone;
}

int EditedItem::LengthBefore(TextKind kind, int k) const { return sheet::LengthBefore(Lines(kind), k); }

int EditedItem::LineIndex() const
{
    if (!item_)
        return 0;
    return std::max(0, (row_ - item_->BeRow + 1) / 2);
}

KeyOutcome EditedItem::Key(int key, unsigned shift, const std::string& typed, int caret, int selLength)
{
    const bool withShift = (shift & view::ssShift) != 0;
    const bool withCtrl = (shift & view::ssCtrl) != 0;
    // A copy, not a reference: EditLine points into the wrapped lines, which Commit replaces.
    const std::string line = EditLine();
    // The caret and selection are clamped to this line, so the replace and erase below stay in
    // range even when the editor's values are stale.
    caret = std::clamp(caret, 0, Size(line));
    selLength = std::clamp(selLength, 0, Size(line) - caret);
    switch (key) {
    case vk::Return: return {KeyAction::Leave};
    case vk::Escape:
    case vk::Prior:
    case vk::Next: return {KeyAction::Close};
    // Home and End only set the flag; returning None lets the control move the caret itself.
    case vk::End: atLineStart_ = false; return {};
    case vk::Home: atLineStart_ = true; return {};
    case vk::Left: {
        // The first press at a line's start only marks it; the second goes to the end of the line above.
        bool up = false;
        // A blank line counts as being at its start.
        if (IsBlank(line))
            atLineStart_ = true;
        // At caret 0 the flag toggles: a first press sets it and stays, and the next press moves
        // up and clears it. Row 1 never moves up.
        if (caret == 0 && row_ != 1) {
            up = atLineStart_;
            atLineStart_ = !atLineStart_;
        }
        return up ? KeyOutcome{KeyAction::LineUp, EditResult::Unchanged, true} : KeyOutcome{};
    }
    case vk::Up: atLineStart_ = false; return {KeyAction::LineUp};
    case vk::Right:
        atLineStart_ = false;
        // Before the end of the line the control moves the caret; at the end the editor goes to
        // the next line's start.
        if (caret < Size(line))
            return {};
        atLineStart_ = true;
        return {KeyAction::LineDown, EditResult::Unchanged, false, true};
    case vk::Down: atLineStart_ = true; return {KeyAction::LineDown};
    case vk::Back:
        // Ctrl+Backspace, like Ctrl or Shift with Delete, is left to the control.
        if (withCtrl)
            return {};
        return {KeyAction::Edited, Told(Erase(false, caret, selLength))};
    case vk::Delete:
        if (withCtrl || withShift)
            return {};
        return {KeyAction::Edited, Told(Erase(true, caret, selLength))};
    default: break;
    }
    // Keys that type nothing, and any Ctrl combination, go to the control.
    if (typed.empty() || withCtrl)
        return {};
    // The "0" rules and the double-byte bracket apply only on expression rows.
    const bool expressionRow = !OnNoteRow();
    // What the key adds around its own character: the closing half of a pair after it, a "0" before it.
    const std::string closing = ClosingOf(key, withShift, expressionRow);
    bool zero = false;
    if (expressionRow) {
        // The caret's byte offset in the whole expression. At least two bytes must stand before
        // it, because the point rule reads the pair just before it.
        const int at = LengthBefore(TextKind::Expression, LineIndex()) + caret;
        const bool inText = at >= 2 && at <= Size(jss_);
        if (IsArithKey(key, withShift))
            zero = inText && jss_[static_cast<std::size_t>(at - 1)] == '.';
        else if ((key == key::OemPeriod || key == vk::Decimal) && !withShift)
            zero = jss_.empty() || at == 0 || (inText && IsArithOp(std::string_view(jss_).substr(at - 2, 2)));
    }
    const std::string lead(zero ? 1 : 0, '0');
    std::string edited = line;
    edited.replace(static_cast<std::size_t>(caret), static_cast<std::size_t>(selLength), lead + typed + closing);
    // The caret lands after the typed text, so the closing half stays to its right. The old line
    // length is what a kept note line holds to.
    return {KeyAction::Edited, Told(Apply(std::move(edited), caret + Size(lead) + Size(typed), Size(line)))};
}

oneline::Breaks EditedItem::Breaks() const
{
    return Kind() == TextKind::Expression ? oneline::Breaks::Join : oneline::Breaks::Blank;
}

EditResult EditedItem::Replace(const std::string& changed, int caret)
{
    // CleanEdited compares the changed line with the held one and removes breaks as Breaks() says.
    const std::string line = oneline::CleanEdited<char>(EditLine(), changed, Breaks(), caret);
    // Without an item the check is skipped, and Apply then returns NoItem.
    if (item_ && line == EditLine())
        return EditResult::Unchanged;
    const EditResult result = Apply(line, caret, Size(EditLine()));
    // Set after Apply, because Commit resets change_ to its defaults.
    change_.byControl = result == EditResult::Changed;
    return Told(result);
}

EditResult EditedItem::Insert(const std::string& given, int caret, int selLength)
{
    const std::string text = oneline::CleanInserted<char>(given, Breaks());
    const std::string line = EditLine();
    // The caret and selection are clamped as in Key. The cleaned text bypasses the key rules, and
    // the caret follows it.
    caret = std::clamp(caret, 0, Size(line));
    selLength = std::clamp(selLength, 0, Size(line) - caret);
    std::string edited = line;
    edited.replace(static_cast<std::size_t>(caret), static_cast<std::size_t>(selLength), text);
    return Told(Apply(std::move(edited), caret + Size(text), Size(line)));
}

EditResult EditedItem::Erase(bool forward, int caret, int selLength)
{
    if (!item_)
        return EditResult::NoItem;
    const std::string line = EditLine();
    // A selection removes exactly its bytes and leaves the caret at its start.
    if (selLength > 0) {
        std::string edited = line;
        edited.erase(static_cast<std::size_t>(caret), static_cast<std::size_t>(selLength));
        return Apply(std::move(edited), caret, Size(line));
    }
    const std::size_t at = static_cast<std::size_t>(caret);
    if (forward ? at < line.size() : at > 0) {
        // Within the line: as the edit control itself deletes.
        const std::size_t from = forward ? at : cp936::charStartOf(line, at - 1);
        const std::size_t to = forward ? at + cp936::charLengthAt(line, at) : at;
        std::string edited = line;
        edited.erase(from, to - from);
        return Apply(std::move(edited), static_cast<int>(from), Size(line));
    }
    // At the line's end: the lines are one text, so the character on the other side of the line end goes. A note
    // line kept at its length stays within itself.
    const TextKind kind = Kind();
    if (kind == TextKind::Note && memoOnly_)
        return EditResult::Unchanged;
    std::string text = kind == TextKind::Expression ? jss_ : memo_;
    // The caret as an offset in the whole text; nothing is removed before its start or past its
    // end.
    const std::size_t offset = static_cast<std::size_t>(LengthBefore(kind, LineIndex()) + caret);
    if (forward ? offset >= text.size() : offset == 0 || offset > text.size())
        return EditResult::Unchanged;
    const std::size_t from = forward ? offset : cp936::charStartOf(text, offset - 1);
    const std::size_t to = forward ? offset + cp936::charLengthAt(text, offset) : offset;
    text.erase(from, to - from);
    // The whole text is edited, so Apply's line rules are skipped and the caret goes to the byte
    // where the removal began.
    if (kind == TextKind::Expression)
        return Commit(std::move(text), memo_, kind, static_cast<int>(from), true);
    return Commit(jss_, std::move(text), kind, static_cast<int>(from), true);
}

EditResult EditedItem::SetNoteLine(int k, const std::string& line)
{
    if (!item_)
        return EditResult::NoItem;
    // place is false, so the row and caret stay where they are.
    return Told(Commit(jss_, Joined(TextKind::Note, k, line), TextKind::Note, 0, false));
}

EditResult EditedItem::Apply(std::string line, int caret, int keptLength)
{
    if (!item_)
        return EditResult::NoItem;
    const TextKind kind = Kind();
    const int k = LineIndex();
    // The line rules run before the offset is taken, because they may move the caret.
    if (kind == TextKind::Expression)
        FoldExpressionLine(line, caret);
    else if (memoOnly_)
        KeepNoteLength(line, caret, keptLength);
    // The caret's offset in the whole text, counted from the start of line k.
    const int offset = LengthBefore(kind, k) + caret;
    if (kind == TextKind::Expression)
        return Commit(Joined(kind, k, line), memo_, kind, offset, true);
    return Commit(jss_, Joined(kind, k, line), kind, offset, true);
}

std::string EditedItem::Joined(TextKind kind, int k, const std::string& line) const
{
    const std::vector<std::string>& lines = Lines(kind);
    std::string out;
    for (int i = 0; i < std::max(k, static_cast<int>(lines.size())); ++i) {
        if (i == k)
            out += line;
        else if (i < static_cast<int>(lines.size()))
            out += lines[static_cast<std::size_t>(i)];
    }
    if (k >= static_cast<int>(lines.size()))
        out += line;
    return out;
}

EditResult EditedItem::Commit(std::string jss, std::string memo, TextKind kind, int offset, bool place)
{
    // The wrapped lines are reused when the expression is unchanged.
    std::vector<std::string> jssLines = jss == jss_ ? jssLines_ : WrapTextList(jss, CharsPerLine, false);
    // The note pairs with the expression's lines: cut where they end when it is longer than they hold, padded to
    // them when it is shorter than the expression.
    const long long cap = static_cast<long long>(std::max<std::size_t>(jssLines.size(), 1)) * CharsPerLine;
    const long long eLength = jss.empty() ? 1 : static_cast<long long>(jss.size());
    const long long mLength = static_cast<long long>(memo.size());
    if (mLength > eLength && mLength >= cap && cap > 0) {
        const cp936::ByteKind at = cp936::byteKindAt(memo, static_cast<std::size_t>(cap - 1));
        // The cut depends on the byte at cap - 1. With cap 40, a single byte keeps 40 bytes, a
        // trail byte keeps 38, and a lead byte keeps 37.
        long long keep = at == cp936::ByteKind::Single ? cap : at == cp936::ByteKind::Trail ? cap - 2 : cap - 3;
        // Never half a character, whatever stands before the cut.
        keep = static_cast<long long>(BoundaryAtOrBefore(memo, static_cast<std::size_t>(std::max(keep, 0LL))));
        memo.resize(static_cast<std::size_t>(keep));
        const long long threshold = at == cp936::ByteKind::Lead ? cap - 2 : cap - 1;
        // A note caret at or past the cut goes to the note's new end.
        if (kind == TextKind::Note && offset >= threshold)
            offset = static_cast<int>(memo.size());
    } else if (mLength < eLength && mLength <= cap - 3) {
        // A note shorter than the expression by at least 3 bytes under the cap is padded with
        // blanks to cap - 2. With cap 40, a 10-byte note gets 28 blanks.
        memo.append(static_cast<std::size_t>(cap - 2 - mLength), ' ');
    }
    std::vector<std::string> memoLines = memo == memo_ ? memoLines_ : WrapTextList(memo, CharsPerLine, true);

    // Measured against the lines held before this commit.
    const int lineDelta = static_cast<int>(jssLines.size()) - static_cast<int>(jssLines_.size());
    int line = LineIndex();
    int caret = caret_;
    if (place) {
        const std::vector<std::string>& lines = kind == TextKind::Expression ? jssLines : memoLines;
        // A line gone from under the caret: it stands at the end of what is left up to its line.
        if (kind == TextKind::Expression && lineDelta < 0)
            offset = std::min(offset, sheet::LengthBefore(lines, line + 1));
        // The line holding the caret; a caret at a line's very end stays on that line.
        line = 0;
        int length = lines.empty() ? 0 : Size(lines[0]);
        while (length < offset && length > 0 && line + 1 < static_cast<int>(lines.size())) {
            offset -= length;
            ++line;
            length = Size(lines[static_cast<std::size_t>(line)]);
        }
        // Returning here leaves the texts, lines, row and caret as they were.
        if (line > kMaxLineIndex)
            return EditResult::TooManyLines;
        caret = std::min(offset, length);
    }
    jss_ = std::move(jss);
    memo_ = std::move(memo);
    jssLines_ = std::move(jssLines);
    memoLines_ = std::move(memoLines);
    // The note row of a line stands one row above its expression row.
    const int row = kind == TextKind::Expression ? item_->BeRow + 2 * line : item_->BeRow - 1 + 2 * line;
    // The flags of an earlier change do not carry over.
    change_ = EditChange{};
    change_.texts = true;
    change_.lineDelta = lineDelta;
    change_.rowMoved = place && row != row_;
    change_.caretPlaced = place;
    if (place) {
        row_ = row;
        caret_ = caret;
        atLineStart_ = true;
    }
    return EditResult::Changed;
}

} // namespace sheet

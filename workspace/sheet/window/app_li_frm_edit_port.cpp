/*
 * Adapts a QLineEdit to the sheet's EditorPort. The sheet speaks in code page 936 bytes and the
 * control speaks in QString characters, so every position crossing the port is converted by
 * encoding or decoding a prefix of the text (BytesOf, CharsOf). Each write from the sheet is
 * dropped while composing_ is set, so an input method's pre-edit text is never overwritten.
 */
#include "workspace/sheet/window/app_li_frm_edit_port.h"

#include "platform/edit_amend.h"
#include "platform/qt_text.h"

#include <QLineEdit>
#include <QSignalBlocker>

#include <algorithm>

namespace {

// Bytes of the code page text before the first `chars` characters.
int BytesOf(const QString& text, int chars)
{
    // Negative counts clamp to 0. For example, with "a中b" and chars 2, the prefix "a中" encodes to
    // 1 + 2 = 3 bytes.
    return static_cast<int>(platform::toGbk(text.left(std::max(chars, 0))).size());
}

// Characters of the control's text that the first `bytes` bytes of its code page text hold.
int CharsOf(const std::string& gbk, int bytes)
{
    // The byte count is clamped to the text's size. For "a中b" (4 bytes), bytes 3 decodes "a中" and
    // gives 2 characters.
    const std::size_t n = static_cast<std::size_t>(std::clamp<int>(bytes, 0, static_cast<int>(gbk.size())));
    return static_cast<int>(platform::fromGbk(gbk.substr(0, n)).size());
}

} // namespace

std::string TEditControlPort::text() const { return platform::toGbk(edit_.text()); }

int TEditControlPort::caret() const
{
    // With a selection, the caret is reported at its start, so caret plus selLength spans the
    // selection in bytes.
    const int chars = edit_.hasSelectedText() ? edit_.selectionStart() : edit_.cursorPosition();
    return BytesOf(edit_.text(), chars);
}

int TEditControlPort::selLength() const
{
    return edit_.hasSelectedText() ? static_cast<int>(platform::toGbk(edit_.selectedText()).size()) : 0;
}

void TEditControlPort::setText(const std::string& text, int caret)
{
    if (composing_)
        return;
    const QString shown = platform::fromGbk(text);
    // setText also emits textChanged and resets the control's undo history, so it is skipped when
    // the text is already shown.
    if (edit_.text() != shown)
        edit_.setText(shown);
    // The caret is placed even when the text was left as it stood.
    edit_.setCursorPosition(CharsOf(text, caret));
}

void TEditControlPort::showTyped(const std::string& text, int caret)
{
    if (composing_)
        return;
    if (const QString shown = platform::fromGbk(text); edit_.text() != shown) {
        {
            // The sheet's own text: the control's textEdited does not echo it back; textChanged tells it once.
            const QSignalBlocker quiet(&edit_);
            // The blocker silences every signal of the control, textChanged included, so that
            // signal is emitted by hand just once after the block ends.
            platform::TypeDifference(edit_, shown);
        }
        emit edit_.textChanged(edit_.text());
    }
    // Setting the cursor also drops a selection, which is why a selection forces the move even
    // when the position already matches.
    if (const int at = CharsOf(text, caret); edit_.cursorPosition() != at || edit_.hasSelectedText())
        edit_.setCursorPosition(at);
}

void TEditControlPort::amendLastEdit(const std::string& text, int caret)
{
    if (composing_)
        return;
    platform::AmendLastEdit(edit_, platform::fromGbk(text), CharsOf(text, caret));
}

void TEditControlPort::select(int start, int length)
{
    if (composing_)
        return;
    const std::string all = text();
    const int from = CharsOf(all, start);
    // A negative length counts as 0, so from equals to and only the caret is placed.
    const int to = CharsOf(all, start + std::max(length, 0));
    if (to > from)
        edit_.setSelection(from, to - from);
    else
        edit_.setCursorPosition(from);
}

/*
 * Converts between the QLineEdit's UTF-16 characters and the sheet's code page 936 byte offsets.
 * Reads take the control's text, caret and selection and measure them in bytes; writes map byte
 * positions back to characters. showTyped replaces only the differing span, so the control's own
 * undo keeps working. Every write returns at once while composing_ is set, leaving an input
 * method's composition untouched.
 */
#include "workspace/sheet/app_li_frm_edit_port.h"

#include "platform/edit_amend.h"
#include "platform/qt_text.h"

#include <QLineEdit>

#include <algorithm>

namespace {

// Bytes of the code page text before the first `chars` characters.
int BytesOf(const QString& text, int chars)
{
    // Negative counts clamp to 0; e.g. "a中b" with chars = 2 encodes "a中", 1 + 2 = 3 bytes.
    return static_cast<int>(platform::toGbk(text.left(std::max(chars, 0))).size());
}

// Characters of the control's text that the first `bytes` bytes of its code page text hold.
int CharsOf(const std::string& gbk, int bytes)
{
    // bytes is clamped to 0..size, so a caret past the end maps to the text's end; e.g. "a中b" with
    // bytes = 3 decodes "a中", 2 characters.
    const std::size_t n = static_cast<std::size_t>(std::clamp<int>(bytes, 0, static_cast<int>(gbk.size())));
    return static_cast<int>(platform::fromGbk(gbk.substr(0, n)).size());
}

} // namespace

std::string TEditControlPort::text() const { return platform::toGbk(edit_.text()); }

int TEditControlPort::caret() const
{
    // With a selection the caret reported is the selection's start, which pairs with selLength
    // measuring the selected text in bytes.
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
    // QLineEdit::setText clears the undo history, so it is called only when the text really
    // differs; a caret-only move keeps the history.
    if (edit_.text() != shown)
        edit_.setText(shown);
    edit_.setCursorPosition(CharsOf(text, caret));
}

void TEditControlPort::showTyped(const std::string& text, int caret)
{
    if (composing_)
        return;
    const QString shown = platform::fromGbk(text);
    const QString now = edit_.text();
    if (now != shown) {
        // Only what differs is replaced, as the control's own typing or deleting replaces it: its undo steps stay
        // and it repaints no more than that.
        qsizetype head = 0;
        // Common prefix; e.g. now "abcd", shown "abXd" gives head = 2.
        while (head < now.size() && head < shown.size() && now[head] == shown[head])
            ++head;
        qsizetype tail = 0;
        // Common suffix, bounded by size - head so prefix and suffix never overlap; in the example
        // tail = 1, so middle is "X" and replaced is 1.
        while (tail < now.size() - head && tail < shown.size() - head &&
               now[now.size() - 1 - tail] == shown[shown.size() - 1 - tail])
            ++tail;
        // Never inside a surrogate pair.
        if (head > 0 && now[head - 1].isHighSurrogate())
            --head;
        if (tail > 0 && now[now.size() - tail].isLowSurrogate())
            --tail;
        const QString middle = shown.mid(head, shown.size() - head - tail);
        const qsizetype replaced = now.size() - head - tail;
        // The selection is also set for a pure insertion when a selection exists or the caret is
        // elsewhere, so insert or del acts exactly at head.
        if (replaced > 0 || edit_.hasSelectedText() || edit_.cursorPosition() != head)
            edit_.setSelection(static_cast<int>(head), static_cast<int>(replaced));
        // An empty middle means pure deletion: del removes the selected span.
        if (middle.isEmpty())
            edit_.del();
        else
            edit_.insert(middle);
    }
    // insert leaves the caret after the inserted text; it is moved only if the requested byte
    // position maps elsewhere or a selection remains.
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
    // Both ends are mapped from bytes through the current text; a zero or negative length only
    // places the caret at start.
    const int to = CharsOf(all, start + std::max(length, 0));
    if (to > from)
        edit_.setSelection(from, to - from);
    else
        edit_.setCursorPosition(from);
}

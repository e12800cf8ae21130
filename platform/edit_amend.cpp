#include "platform/edit_amend.h"

#include <QLineEdit>
#include <QSignalBlocker>

namespace platform {

void TypeDifference(QLineEdit& edit, const QString& text)
{
    const QString now = edit.text();
    qsizetype head = 0;
    while (head < now.size() && head < text.size() && now[head] == text[head])
        ++head;
    qsizetype tail = 0;
    while (tail < now.size() - head && tail < text.size() - head &&
           now[now.size() - 1 - tail] == text[text.size() - 1 - tail])
        ++tail;
    // Never inside a surrogate pair.
    if (head > 0 && now[head - 1].isHighSurrogate())
        --head;
    if (tail > 0 && now[now.size() - tail].isLowSurrogate())
        --tail;
    const QString middle = text.mid(head, text.size() - head - tail);
    const qsizetype replaced = now.size() - head - tail;
    if (replaced > 0 || edit.hasSelectedText() || edit.cursorPosition() != head)
        edit.setSelection(static_cast<int>(head), static_cast<int>(replaced));
    if (middle.isEmpty())
        edit.del();
    else
        edit.insert(middle);
}

void AmendLastEdit(QLineEdit& edit, const QString& text, int caret)
{
    if (edit.text() == text) {
        edit.setCursorPosition(caret);
        return;
    }
    {
        const QSignalBlocker quiet(&edit);
        if (edit.isUndoAvailable()) {
            // Back before the change, then the amended text put in as the control's own typing would put it.
            edit.undo();
            TypeDifference(edit, text);
        }
        if (edit.text() != text)
            edit.setText(text); // no step to take back
        edit.setCursorPosition(caret);
    }
    emit edit.textChanged(edit.text());
}

} // namespace platform

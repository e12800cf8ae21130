#include "platform/edit_amend.h"

#include "core/text/one_line.h"
#include "platform/qt_text.h"

#include <QLineEdit>
#include <QSignalBlocker>

namespace platform {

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
            const QString back = edit.text();
            const oneline::CommonEnds ends = oneline::FindCommonEnds(unitsOf(back), unitsOf(text));
            edit.setSelection(static_cast<int>(ends.head), static_cast<int>(back.size() - ends.head - ends.tail));
            edit.insert(text.mid(static_cast<qsizetype>(ends.head),
                                 text.size() - static_cast<qsizetype>(ends.head + ends.tail)));
        }
        if (edit.text() != text)
            edit.setText(text); // no step to take back
        edit.setCursorPosition(caret);
    }
    emit edit.textChanged(edit.text());
}

} // namespace platform

#include "platform/one_line_input.h"

#include <QLineEdit>
#include <QSignalBlocker>

#include <string_view>

namespace platform {

namespace {

std::u16string_view UnitsOf(const QString& text)
{
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

class OneLineInput final : public QObject {
public:
    OneLineInput(QLineEdit& edit, std::function<oneline::Breaks()> rule)
        : QObject(&edit), edit_(edit), rule_(std::move(rule)), held_(edit.text())
    {
        // The control tells textEdited before textChanged: held_ is the text before the change until then.
        connect(&edit, &QLineEdit::textEdited, this, [this] { Edited(); });
        connect(&edit, &QLineEdit::textChanged, this, [this] { held_ = edit_.text(); });
    }

private:
    void Edited()
    {
        const QString now = edit_.text();
        int caret = edit_.cursorPosition();
        const oneline::Breaks rule = rule_ ? rule_() : oneline::Breaks::Blank;
        const std::u16string cleaned = oneline::CleanEdited<char16_t>(UnitsOf(held_), UnitsOf(now), rule, caret);
        if (cleaned == UnitsOf(now))
            return;
        const QString text = QString::fromStdU16String(cleaned);
        {
            // The later slots of this textEdited read the clean text; they are not told the steps between.
            const QSignalBlocker quiet(&edit_);
            if (edit_.isUndoAvailable()) {
                // The change taken back as the control's undo would take it, and the clean text put in its place
                // as the control's own typing would: undo still goes where it went.
                edit_.undo();
                const QString back = edit_.text();
                const oneline::CommonEnds ends = oneline::FindCommonEnds(UnitsOf(back), UnitsOf(text));
                edit_.setSelection(static_cast<int>(ends.head), static_cast<int>(back.size() - ends.head - ends.tail));
                edit_.insert(text.mid(static_cast<qsizetype>(ends.head),
                                      text.size() - static_cast<qsizetype>(ends.head + ends.tail)));
            }
            if (edit_.text() != text)
                edit_.setText(text); // no undo step to take back: the text is set whole
            edit_.setCursorPosition(caret);
        }
        held_ = text;
    }

    QLineEdit& edit_;
    std::function<oneline::Breaks()> rule_;
    QString held_;
};

} // namespace

void KeepOneLine(QLineEdit& edit, std::function<oneline::Breaks()> rule)
{
    new OneLineInput(edit, std::move(rule));
}

} // namespace platform

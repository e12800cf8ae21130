#include "platform/one_line_input.h"

#include "core/text/cp936.h"
#include "platform/edit_amend.h"
#include "platform/qt_text.h"

#include <QLineEdit>

namespace platform {

namespace {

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
        const std::u16string cleaned =
            oneline::CleanEdited<char16_t>(unitsOf(held_), unitsOf(now), rule, caret, cp936::holdsUnit);
        if (cleaned == unitsOf(now))
            return;
        // The later slots of this textEdited read the clean text.
        AmendLastEdit(edit_, QString::fromStdU16String(cleaned), caret);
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

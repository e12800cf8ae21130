#pragma once
// The program's correction of what the user's last change put into a line edit (a paste cleaned, an operator
// folded): the change and the correction become one step of the control's undo, so that undo goes back to the
// text before the change, as it would without the correction. Where the control has no step to take back the
// text is set whole. The control's textEdited is not told of the correction; its textChanged is, once.

class QLineEdit;
class QString;

namespace platform {

// The edit's text becomes `text` with the caret at `caret` (characters).
void AmendLastEdit(QLineEdit& edit, const QString& text, int caret);

} // namespace platform

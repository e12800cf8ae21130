#pragma once
// The program's own changes of a line edit's text, made as the control's typing makes them, so that its undo
// steps stay what the user made. A correction of what the user's last change put in (a paste cleaned, an
// operator folded) becomes one step with that change: undo goes back to the text before the change, as it would
// without the correction; where the control has no step to take back the text is set whole. The control's
// textEdited is not told of a correction; its textChanged is, once.

class QLineEdit;
class QString;

namespace platform {

// The edit's text becomes `text` with the caret at `caret` (characters).
void AmendLastEdit(QLineEdit& edit, const QString& text, int caret);

// The edit's text becomes `text` as the control's own typing or deleting would make it: only what differs is
// replaced (never half a surrogate pair), as one step of its undo, and no more is repainted. The caret ends
// behind what was put in.
void TypeDifference(QLineEdit& edit, const QString& text);

} // namespace platform

#pragma once
// Keeps a line edit to one line of the program's text: what a paste, a drop, an input method or any other change
// of the control's own puts into it is cleaned as oneline says, and the text it held already is kept. A character
// that code page 936 cannot hold (an emoji, a letter of another script) never enters, typed or not: it is left
// out and the rest of what came kept, so that the edit shows what the file will hold. The cleaning is one step
// of the control's undo with the change it mends: undo goes back to the text before the paste. Lives as long as
// the edit (it is the edit's child). Every editor of a project's or a library's text gets this.

#include "core/text/one_line.h"

#include <functional>

class QLineEdit;

namespace platform {

// The rule is asked at each change (the expression editor's follows the line it stands on); without one, a run
// of control characters becomes a blank. Set on an edit once; the slots connected to its textEdited before this
// call see the text uncleaned, those connected after see it clean.
void KeepOneLine(QLineEdit& edit, std::function<oneline::Breaks()> rule = {});

} // namespace platform

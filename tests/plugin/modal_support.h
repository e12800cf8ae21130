#pragma once
// Driving modal windows from a test: the action runs inside the window's own event loop, once the window
// is the active modal one. (Kept apart from the model headers, whose Display clashes with X11's.)

#include <functional>

class QWidget;

namespace impora::testing {

// Runs act on the next active modal window other than except. When none appears within a few seconds the
// active modal window, if any, is closed and the test fails.
void OnNextModal(std::function<void(QWidget*)> act, QWidget* except = nullptr);

} // namespace impora::testing

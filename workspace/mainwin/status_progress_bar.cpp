/*
 * Routes the sheet's progress calls to the main window: showing through its panel-0 switch, range
 * and value straight to ProgressBar1.
 */
#include "workspace/mainwin/status_progress_bar.h"

#include "workspace/mainwin/main_frm.h"

#include <QProgressBar>

namespace mainwin {

void StatusProgressBar::setVisible(bool visible) { window_.ShowProgressInPanel(visible); }
void StatusProgressBar::setMaximum(int maximum) { window_.ProgressBar1->setMaximum(maximum); }
void StatusProgressBar::setPosition(int position) { window_.ProgressBar1->setValue(position); }

} // namespace mainwin

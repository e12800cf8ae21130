#pragma once
// The main window's progress bar in status panel 0, as the sheet's grid fill moves it.

#include "core/view/progress_bar.h"

class TMainFrm;

namespace mainwin {

class StatusProgressBar final : public view::ProgressBar {
public:
    explicit StatusProgressBar(TMainFrm& window) : window_(window) {}
    void setVisible(bool visible) override;
    void setMaximum(int maximum) override;
    void setPosition(int position) override;

private:
    TMainFrm& window_;
};

} // namespace mainwin

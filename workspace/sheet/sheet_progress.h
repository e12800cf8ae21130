#pragma once
// The bar the redisplay moves: the window's, or the sheet's own when it gives none.

#include "core/view/progress_bar.h"

namespace sheet {

class SheetProgress {
public:
    void SetProgressBar(view::ProgressBar* bar) { progress_ = bar; }
    view::ProgressBar& Progress() { return progress_ ? *progress_ : ownBar_; }

private:
    view::ProgressBar* progress_ = nullptr;
    view::ProgressBarModel ownBar_;
};

} // namespace sheet

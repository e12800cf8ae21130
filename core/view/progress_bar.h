#pragma once
// The progress bar a grid filler moves while it works (the sheet's bar below its item grid). ProgressBarModel
// is the plain one: it only remembers its state, for tests and for fillers that show no bar.

namespace view {

class ProgressBar {
public:
    virtual ~ProgressBar() = default;
    virtual void setVisible(bool visible) = 0;
    virtual void setMaximum(int maximum) = 0;
    virtual void setPosition(int position) = 0;
};

class ProgressBarModel final : public ProgressBar {
public:
    void setVisible(bool visible) override
    {
        visible_ = visible;
        if (visible)
            ++timesShown_;
    }
    void setMaximum(int maximum) override { maximum_ = maximum; }
    void setPosition(int position) override
    {
        position_ = position;
        ++moves_;
    }

    bool visible() const { return visible_; }
    int maximum() const { return maximum_; }
    int position() const { return position_; }
    int moves() const { return moves_; }
    int timesShown() const { return timesShown_; }

private:
    bool visible_ = false;
    int maximum_ = 100;
    int position_ = 0;
    int moves_ = 0;
    int timesShown_ = 0;
};

} // namespace view

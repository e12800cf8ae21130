#pragma once
// The progress window as the data core sees it. Core code asks the installed port for a display, sets its
// texts (code page 936) and advances it; the Qt program installs windows, tests install recorders, and
// without an installation the null port gives no display at all, so core needs no widgets.

#include <memory>
#include <string_view>

// One progress window, alive from CreateProgress until the object is destroyed. Created hidden.
class TProgressDisplay {
public:
    virtual ~TProgressDisplay();
    virtual void SetLabel(std::string_view textCp936) = 0; // repaints at once when shown
    virtual void SetMaximum(int maximum) = 0;
    virtual void Show() = 0; // shows and repaints at once
    virtual void StepIt() = 0;
};

class TProgressPort {
public:
    virtual ~TProgressPort();
    // Nothing when progress is not shown anywhere (the null port).
    virtual std::unique_ptr<TProgressDisplay> CreateProgress() = 0;
};

// The port in use; the null port until one is installed. Installing nullptr puts the null port back.
// The installer keeps ownership and uninstalls before destroying it.
TProgressPort& CurrentProgressPort();
void InstallProgressPort(TProgressPort* port);

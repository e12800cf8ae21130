/*
 * Holds the installed progress port in one file-scope pointer, which starts at a null port that
 * creates no display.
 */
#include "core/ports/progress_port.h"

TProgressDisplay::~TProgressDisplay() = default;
TProgressPort::~TProgressPort() = default;

namespace {

class NullProgressPort final : public TProgressPort {
public:
    // Because this returns nullptr, callers have to test the display before using it.
    std::unique_ptr<TProgressDisplay> CreateProgress() override { return nullptr; }
};

NullProgressPort nullProgressPort;
TProgressPort* currentProgressPort = &nullProgressPort;

} // namespace

TProgressPort& CurrentProgressPort() { return *currentProgressPort; }

void InstallProgressPort(TProgressPort* port) { currentProgressPort = port ? port : &nullProgressPort; }

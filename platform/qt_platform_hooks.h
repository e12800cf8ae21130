#pragma once
// Installs the Qt forms of the data core's platform calls: the clipboard and simulated keystrokes.

namespace platform {

void InstallQtPlatformHooks();

} // namespace platform

/*
 * Keeps the registry in a function-local static, so registrations running in other files' static
 * initialisers find it built. insert ignores a repeated name.
 */
#include "grab_windows.h"

namespace {

std::map<std::string, WindowFactory>& registry()
{
    static std::map<std::string, WindowFactory> windows;
    return windows;
}

} // namespace

GrabWindowRegistration::GrabWindowRegistration(
    std::initializer_list<std::pair<const std::string, WindowFactory>> windows)
{
    for (const auto& w : windows)
        registry().insert(w);
}

const std::map<std::string, WindowFactory>& GrabWindows() { return registry(); }

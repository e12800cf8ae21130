/*
 * Holds one installed set of platform hooks and forwards each call to it, doing nothing when that
 * hook is empty.
 */
#include "core/globals/platform_hooks.h"

#include <utility>

namespace {

// A function-local static is built on first use, so a hook call made during another file's static
// initialisation still finds a valid, empty set.
TPlatformHooks& installed()
{
    static TPlatformHooks hooks;
    return hooks;
}

} // namespace

void InstallPlatformHooks(TPlatformHooks hooks) { installed() = std::move(hooks); }

void CopyTextToClipboard(const std::string& text)
{
    if (installed().CopyTextToClipboard)
        installed().CopyTextToClipboard(text);
}

void SimulateKeyStroke(TVirtualKey key, TShiftState shift, bool extended)
{
    if (installed().SimulateKeyStroke)
        installed().SimulateKeyStroke(key, shift, extended);
}

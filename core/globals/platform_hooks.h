#pragma once
// Calls that need the windowing platform. The data core, the plug-in and the tests link without Qt, so the
// platform layer installs these hooks at start; until then (and in tests that install nothing) the calls do
// nothing.

#include "core/view/virtual_keys.h"

#include <cstdint>
#include <functional>
#include <string>


// The modifier keys held during a simulated keystroke.
struct TShiftState {
    bool Shift = false;
    bool Alt = false;
    bool Ctrl = false;
};

struct TPlatformHooks {
    // Puts text (code page 936) on the clipboard as plain text.
    std::function<void(const std::string& text)> CopyTextToClipboard;
    // Presses Ctrl, Shift and Alt for those in shift, presses and releases key (with the extended-key flag when
    // extended), then releases Alt, Shift and Ctrl, all inside the program, to the control with the focus.
    std::function<void(TVirtualKey key, TShiftState shift, bool extended)> SimulateKeyStroke;
};

// Replaces the installed hooks; an empty member uninstalls that call.
void InstallPlatformHooks(TPlatformHooks hooks);

void CopyTextToClipboard(const std::string& text);
void SimulateKeyStroke(TVirtualKey key, TShiftState shift, bool extended);

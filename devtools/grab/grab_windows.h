#pragma once
// Windows the grab tool can show, by name. Each area registers its windows in a file of its own
// (grab_windows_<area>.cpp) with a static GrabWindowRegistration.

#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <string>

using WindowFactory = std::function<std::unique_ptr<QWidget>()>;
const std::map<std::string, WindowFactory>& GrabWindows();

struct GrabWindowRegistration {
    GrabWindowRegistration(std::initializer_list<std::pair<const std::string, WindowFactory>> windows);
};

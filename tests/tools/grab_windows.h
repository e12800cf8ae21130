#pragma once
// Windows the grab tool can show, by name.

#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <string>

using WindowFactory = std::function<std::unique_ptr<QWidget>()>;
const std::map<std::string, WindowFactory>& GrabWindows();

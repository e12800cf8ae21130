#pragma once
// The system's error numbers in words a user of the program reads (UTF-8, Chinese).

#include <string>

// What went wrong for errno err, e.g. "没有访问权限"; a number without words of its own is named by it.
std::string SystemErrorText(int err);

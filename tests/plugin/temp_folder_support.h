#pragma once

#include <string>
#include <vector>

namespace impora::testing {

// A new empty folder for one test, removed with everything in it afterwards.
struct TempFolder {
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Names of the entries directly in dir (UTF-8), sorted.
    static std::vector<std::string> List(const std::string& dir);

    std::string path;
};

} // namespace impora::testing

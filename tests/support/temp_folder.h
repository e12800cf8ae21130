#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// A new empty folder for one test, removed with everything in it afterwards. The folder's name starts with
// the prefix and is unique among the tests running at the same time.
struct TempFolder {
    explicit TempFolder(std::string_view prefix = "calcora-test");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Names of the entries directly in dir (UTF-8), sorted.
    static std::vector<std::string> List(const std::string& dir);

    // The folder (UTF-8), without a trailing "/".
    std::string path;
};

} // namespace testing_support

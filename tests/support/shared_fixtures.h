#pragma once
// Fixtures too large for the repository lie in a folder beside it, passed in when configuring
// (CALCORA_SHARED_FIXTURES). A test that needs a missing one fails; it is never skipped.

#include <gtest/gtest.h>

#include <filesystem>

namespace testing_support {

inline std::filesystem::path SharedFixture(const char* name)
{
    return std::filesystem::path(CALCORA_SHARED_FIXTURES) / name;
}

} // namespace testing_support

// Stops the calling test when the fixture file is missing, saying where it was looked for.
#define ASSERT_SHARED_FIXTURE(path)                                                                        \
    ASSERT_TRUE(std::filesystem::is_regular_file(path))                                                   \
        << (path) << " is missing: configure with -DCALCORA_SHARED_FIXTURES=<folder of the shared fixtures>"

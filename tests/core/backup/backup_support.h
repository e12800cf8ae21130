#pragma once
// A temporary folder for file tests and files with a chosen content and last-write time.

#include "support/temp_folder.h"

#include <cstdint>
#include <string>

class TTempFolder {
public:
    // The folder, without a trailing "/".
    std::string Path() const { return folder_.path; }
    std::string operator/(const std::string& relative) const { return Path() + "/" + relative; }

private:
    testing_support::TempFolder folder_{"calcora-backup"};
};

// Writes the bytes (making folders) and sets the last-write time to unixSeconds.
void WriteFileAt(const std::string& path, const std::string& bytes, std::int64_t unixSeconds);
void SetWriteTime(const std::string& path, std::int64_t unixSeconds);
std::string ReadFile(const std::string& path);

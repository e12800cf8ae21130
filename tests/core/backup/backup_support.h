#pragma once
// A temporary folder for file tests and files with a chosen content and last-write time.

#include <cstdint>
#include <filesystem>
#include <string>

class TTempFolder {
public:
    TTempFolder();
    ~TTempFolder();
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    // The folder, without a trailing "/".
    std::string Path() const { return dir_.string(); }
    std::string operator/(const std::string& relative) const { return Path() + "/" + relative; }

private:
    std::filesystem::path dir_;
};

// Writes the bytes (making folders) and sets the last-write time to unixSeconds.
void WriteFileAt(const std::string& path, const std::string& bytes, std::int64_t unixSeconds);
void SetWriteTime(const std::string& path, std::int64_t unixSeconds);
std::string ReadFile(const std::string& path);

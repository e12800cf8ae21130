#pragma once
// A new empty folder for one archive's files, removed with everything in it when the import is done, so
// that no file of an earlier archive can be taken for one of the next.

#include <optional>
#include <string>

namespace impora {

class ExtractionFolder {
public:
    // A fresh folder below parent (created when missing); nothing when it cannot be made.
    static std::optional<ExtractionFolder> Create(const std::string& parent);

    ExtractionFolder(ExtractionFolder&& other) noexcept;
    ExtractionFolder& operator=(ExtractionFolder&&) = delete;
    ExtractionFolder(const ExtractionFolder&) = delete;
    ExtractionFolder& operator=(const ExtractionFolder&) = delete;
    ~ExtractionFolder();

    const std::string& path() const { return path_; }

private:
    explicit ExtractionFolder(std::string path) : path_(std::move(path)) {}
    std::string path_;
};

} // namespace impora

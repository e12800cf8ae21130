#pragma once
// A program folder in a temporary directory, and the bill-item library fixture that lies beside the
// checkout (shared/fixtures/QdData.Dat in one of the checkout's parent folders).

#include <filesystem>
#include <string>

// The fixture's path, or empty when it is not beside this checkout.
std::filesystem::path QdFixturePath();

// A fresh temporary folder, removed with the object; Path() ends in "/" like AppPath.
class TTempAppFolder {
public:
    TTempAppFolder();
    ~TTempAppFolder();
    TTempAppFolder(const TTempAppFolder&) = delete;
    TTempAppFolder& operator=(const TTempAppFolder&) = delete;

    std::string Path() const { return dir_.string() + "/"; }
    // Copies the fixture to <folder>/清单库/QdData.Dat.
    void InstallQdLibrary() const;
    // Writes bytes to a file below the folder, making its folders.
    void WriteFile(const std::string& relative, const std::string& bytes) const;

private:
    std::filesystem::path dir_;
};

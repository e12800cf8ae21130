#pragma once
// A program folder in a temporary directory, and the bill-item library fixture of the shared fixtures folder.

#include "support/temp_folder.h"

#include <filesystem>
#include <string>

// The fixture's catalogue as the tests show it: a node a line, indented two blanks a level, its name then its
// code (UTF-8).
inline constexpr const char* kFixtureCatalogue = "建筑工程 01\n"
                                                 "  土石方工程 0101\n"
                                                 "    土方工程 010101\n"
                                                 "    石方工程 010102\n"
                                                 "    土石方回填 010103\n"
                                                 "  砌筑工程 0103\n"
                                                 "    砖基础 010301\n"
                                                 "    砖砌体 010302\n"
                                                 "  混凝土及钢筋混凝土工程 0104\n"
                                                 "    现浇混凝土基础 010401\n"
                                                 "    现浇混凝土柱 010402\n"
                                                 "    钢筋工程 010416\n"
                                                 "装饰装修工程 02\n"
                                                 "  楼地面工程 0201\n"
                                                 "    整体面层 020101\n"
                                                 "    块料面层 020102\n"
                                                 "  墙、柱面工程 0202\n"
                                                 "    墙面抹灰 020201\n"
                                                 "    墙面镶贴块料 020204\n";

// The fixture's path; a test that uses it checks first with ASSERT_SHARED_FIXTURE.
std::filesystem::path QdFixturePath();

// A fresh temporary folder, removed with the object; Path() ends in "/" like AppPath.
class TTempAppFolder {
public:
    TTempAppFolder();

    std::string Path() const { return dir_.string() + "/"; }
    // Copies the fixture to <folder>/清单库/QdData.Dat.
    void InstallQdLibrary() const;
    // Writes bytes to a file below the folder, making its folders.
    void WriteFile(const std::string& relative, const std::string& bytes) const;

private:
    testing_support::TempFolder folder_;
    std::filesystem::path dir_;
};

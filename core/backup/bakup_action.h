#pragma once
// Copies a file's current content into a rotation of backup copies before it is overwritten: in the
// sub-folder SubDir beside it, as <base>.<Ext> and <base>.<Ext>1 .. <base>.<Ext><MaxCount>. A copy identical
// to a listed one (size and CRC-32) is not made; when every name is taken the oldest copy is overwritten.
// Paths are UTF-8.

#include <string>

class TBaseFileBakupAction {
public:
    TBaseFileBakupAction(std::string FileName, int MaxCount, std::string Ext, std::string SubDir);

    // Makes the backup. A missing or empty file gets none; folder and copy failures are not reported.
    // An unreadable file or copy met while comparing checksums throws std::runtime_error.
    void Execute();

    int MaxCount;
    std::string Ext;
    std::string FileName;
    std::string SubDir;
};

// Backs the file up when it exists. Never throws: a backup that fails must not stop the save it precedes,
// and it is not reported.
void BakupFile(const std::string& FileName, const std::string& SubDir, const std::string& Ext, int MaxCount);

#pragma once
// Copying a file over another through a temporary file of our own, as every save does: the copy goes into
// a new file (never an existing file and never through a symbolic link at the temporary name), is synced
// to the disk and then renamed over the target, so a crash leaves the old target or the whole new copy.
// Paths are UTF-8.

#include <string>

enum class TCopyResult {
    Copied,
    TempTaken, // something already lies at the temporary name: nothing was written or followed
    Failed,    // the source is not a readable regular file, or writing, syncing or renaming failed
};

// Copies source to target through temp (which must lie in the target's folder). keepWriteTime: the copy
// takes the source's last-write time. On any failure the temporary file is removed and the target is as
// it was.
TCopyResult CopyFileThrough(const std::string& source, const std::string& temp, const std::string& target,
                            bool keepWriteTime);

#pragma once
// The temporary file a save writes beside its target before renaming it over the target: "~Zq", four
// upper-case hexadecimal digits, ".tmp". The digits of the first names a save tries come from the target's
// file name, so that the next save to the same target finds what a killed save left; while a save runs it
// holds an exclusive lock on its temporary, which the system drops when the process ends, however it ends.
// A temporary of those names that nobody holds locked is dead and is removed; a locked one is a running
// save's and stays. Paths are UTF-8.

#include <string>
#include <vector>

class TSaveTemp {
public:
    // Removes the dead temporaries of earlier saves to target (RemoveDeadSaveTemps), then creates a new
    // empty temporary in target's folder and locks it; StoreError (FileError) when none can be created.
    explicit TSaveTemp(const std::string& target);
    // Removes the temporary (unless it was renamed) and then drops the lock.
    ~TSaveTemp();
    TSaveTemp(const TSaveTemp&) = delete;
    TSaveTemp& operator=(const TSaveTemp&) = delete;

    const std::string& Path() const { return path_; }
    // The temporary has become the target: nothing is left to remove.
    void Renamed() { path_.clear(); }

private:
    std::string path_;
    int lock_ = -1;
};

// The temporaries a save to target tries first, in order, beside it (never target itself).
std::vector<std::string> SaveTempNames(const std::string& target);

// Removes every temporary of SaveTempNames(target) that is a regular file no running save holds locked;
// the number removed.
int RemoveDeadSaveTemps(const std::string& target);

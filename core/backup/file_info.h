#pragma once
// One file listed by a folder scan. The names shown to the user and compared with project names are code
// page 936 text; FullName is the path to open (UTF-8). A name part with no code page 936 counterpart shows
// as "?".

#include <cstdint>
#include <string>

struct TFileInfo {
    std::string RelName;  // path below the folder the scan started from, "/" between folders (code page 936)
    std::string BaseName; // file name without folder and extension (code page 936)
    std::string FullName; // folder + file name (UTF-8 path)
    std::int64_t Size = 0;
    double WriteTime = 0;  // local date-time, days since 1899-12-30
    double CreateTime = 0; // local date-time
    double AccessTime = 0; // local date-time
};

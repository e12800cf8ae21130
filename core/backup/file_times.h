#pragma once
// File sizes and times. A file time counts 100-nanosecond intervals since 1601-01-01 UTC; a date-time
// is the platform's: days since 1899-12-30 in local time, the fraction being the time of day.

#include <cstdint>
#include <string>

using TFileTime = std::int64_t;

struct TSystemTime {
    int Year = 0, Month = 0, DayOfWeek = 0, Day = 0; // DayOfWeek 0 = Sunday
    int Hour = 0, Minute = 0, Second = 0, Milliseconds = 0;
};

TFileTime FileTimeFromUnix(std::int64_t seconds, std::int64_t nanoseconds);

// UTC file time to local calendar time.
TSystemTime FileTimeToLocalSystemTime(TFileTime fileTime);

// The local date and time of a file time, milliseconds included.
double FileTimeToDateTime(TFileTime fileTime);

// Size and last-write time of a file (UTF-8 path); false for a missing name or a folder.
bool GetFileSizeAndTime(const std::string& fileName, std::int64_t& size, TFileTime& writeTime);

// The file's size, or -1 when it is missing or a folder.
std::int64_t GetFileSize64(const std::string& fileName);

// Size and the three times of a file; false for a missing name or a folder. A file system that keeps no
// creation time gives the last-write time as creation time.
struct TFileStat {
    std::int64_t Size = 0;
    TFileTime WriteTime = 0, CreateTime = 0, AccessTime = 0;
};
bool GetFileStat(const std::string& fileName, TFileStat& stat);

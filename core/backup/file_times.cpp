/*
 * Converts statx timestamps into 100-nanosecond ticks counted from 1601-01-01. It also turns those
 * ticks into local calendar fields and into a fractional-day date-time counted from 1899-12-30.
 * GetFileStat makes the stat call that the size and time helpers go through.
 */
#include "core/backup/file_times.h"

#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kUnixEpochInFileTimeSeconds = 11'644'473'600; // 1601-01-01 to 1970-01-01
constexpr std::int64_t kUnixEpochInDateTimeDays = 25'569;            // 1899-12-30 to 1970-01-01

std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    const std::int64_t q = a / b;
    // Rounds toward negative infinity: floorDiv(-1, 10000000) is -1 where plain division gives 0,
    // so the tick remainder at 660 is never negative.
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Days since 1970-01-01 of a proleptic Gregorian date.
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    y -= m <= 2;
    const std::int64_t era = floorDiv(y, 400);
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // Day of the March-based year: 1 March gives 0, and 1 January gives (1530+2)/5 = 306.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // daysFromCivil(1970, 1, 1) comes out as 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

TFileTime toFileTime(const struct statx_timestamp& t) { return FileTimeFromUnix(t.tv_sec, t.tv_nsec); }

} // namespace

TFileTime FileTimeFromUnix(std::int64_t seconds, std::int64_t nanoseconds)
{
    return (seconds + kUnixEpochInFileTimeSeconds) * kTicksPerSecond + nanoseconds / 100;
}

TSystemTime FileTimeToLocalSystemTime(TFileTime fileTime)
{
    const std::int64_t unixSeconds = floorDiv(fileTime, kTicksPerSecond) - kUnixEpochInFileTimeSeconds;
    const std::int64_t ticks = fileTime - floorDiv(fileTime, kTicksPerSecond) * kTicksPerSecond;
    const auto t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    TSystemTime st;
    st.Year = tm.tm_year + 1900;
    st.Month = tm.tm_mon + 1;
    st.DayOfWeek = tm.tm_wday;
    st.Day = tm.tm_mday;
    st.Hour = tm.tm_hour;
    st.Minute = tm.tm_min;
    st.Second = tm.tm_sec;
    // 10,000 ticks make one millisecond, so the remainder below one second gives 0..999.
    st.Milliseconds = static_cast<int>(ticks / 10'000);
    return st;
}

double FileTimeToDateTime(TFileTime fileTime)
{
    const TSystemTime st = FileTimeToLocalSystemTime(fileTime);
    const double days = static_cast<double>(
        daysFromCivil(st.Year, static_cast<unsigned>(st.Month), static_cast<unsigned>(st.Day)) + kUnixEpochInDateTimeDays);
    // The time of day becomes a fraction of 86,400,000 ms, so 06:00:00.000 adds 0.25 to the day
    // number.
    const double ms = ((st.Hour * 60.0 + st.Minute) * 60.0 + st.Second) * 1000.0 + st.Milliseconds;
    return days + ms / 86'400'000.0;
}

bool GetFileStat(const std::string& fileName, TFileStat& stat)
{
    struct statx sx {};
    if (statx(AT_FDCWD, fileName.c_str(), AT_STATX_SYNC_AS_STAT, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0)
        return false;
    // A directory counts as missing, so GetFileSize64 returns -1 for it.
    if (S_ISDIR(sx.stx_mode))
        return false;
    stat.Size = static_cast<std::int64_t>(sx.stx_size);
    stat.WriteTime = toFileTime(sx.stx_mtime);
    stat.AccessTime = toFileTime(sx.stx_atime);
    // When the file system reports no birth time, the creation time falls back to the write time.
    stat.CreateTime = (sx.stx_mask & STATX_BTIME) ? toFileTime(sx.stx_btime) : stat.WriteTime;
    return true;
}

bool GetFileSizeAndTime(const std::string& fileName, std::int64_t& size, TFileTime& writeTime)
{
    TFileStat stat;
    if (!GetFileStat(fileName, stat))
        return false;
    size = stat.Size;
    writeTime = stat.WriteTime;
    return true;
}

std::int64_t GetFileSize64(const std::string& fileName)
{
    TFileStat stat;
    return GetFileStat(fileName, stat) ? stat.Size : -1;
}

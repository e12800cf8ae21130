/*
 * Converts between the stored date-time number, whole days from 1899-12-30 plus the time of day as
 * a fraction, and calendar parts, and formats those parts as text. Split and Join go through two
 * civil-calendar helpers that count days from 1970-01-01, with kEpochOffset moving between the two
 * zero days. Now reads the local clock and joins it, and every formatter splits first.
 */
#include "ground/date_time.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace datetime {
namespace {

// Days from 1970-01-01 of a civil date (proleptic Gregorian).
long long DaysFromCivil(long long y, unsigned m, unsigned d)
{
    // Years are taken to start in March, so a leap day falls last. For 1970-01-01: y becomes 1969,
    // era 4, yoe 369, doy 306 and doe 135080, and 4 * 146097 + 135080 - 719468 gives 0.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// Reverses DaysFromCivil: era, then year of era, then a March-based month mp turned back into a
// January-based one, adding a year for January and February.
void CivilFromDays(long long z, int& y, int& m, int& d)
{
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(static_cast<long long>(yoe) + era * 400 + (m <= 2));
}

constexpr long long kEpochOffset = 25569; // days from 1899-12-30 to 1970-01-01

} // namespace

double Now()
{
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return Join({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec});
}

Parts Split(double dateTime)
{
    Parts p;
    // A value that is not finite or lies beyond 3.0e6 days gives the default parts, 1899-12-30
    // 00:00:00.
    if (!std::isfinite(dateTime) || std::fabs(dateTime) > 3.0e6)
        return p;
    double whole = std::floor(dateTime);
    // Rounding to the second can reach 86400, as for 0.999999999, and that carries into the next
    // day. For a negative value the floor lies below it, so -0.25 reads as 18:00 on 1899-12-29.
    long long seconds = std::llround((dateTime - whole) * 86400.0);
    if (seconds >= 86400) {
        seconds -= 86400;
        whole += 1;
    }
    CivilFromDays(static_cast<long long>(whole) - kEpochOffset, p.year, p.month, p.day);
    p.hour = static_cast<int>(seconds / 3600);
    p.minute = static_cast<int>(seconds / 60 % 60);
    p.second = static_cast<int>(seconds % 60);
    return p;
}

double Join(const Parts& p)
{
    // Nothing is range-checked: month and day are cast to unsigned and go straight into the
    // formula, and the seconds become a fraction of 86400.
    const long long days = DaysFromCivil(p.year, static_cast<unsigned>(p.month), static_cast<unsigned>(p.day)) + kEpochOffset;
    return static_cast<double>(days) + (p.hour * 3600 + p.minute * 60 + p.second) / 86400.0;
}

std::string FormatMinutes(double dateTime)
{
    const Parts p = Split(dateTime);
    char text[40];
    // Split's own defaults make an out-of-range value print as 1899-12-30 00:00.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", p.year, p.month, p.day, p.hour, p.minute);
    return text;
}

std::string FormatDate(double dateTime)
{
    const Parts p = Split(dateTime);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", p.year, p.month, p.day);
    return text;
}

std::string FormatSeconds(double dateTime)
{
    const Parts p = Split(dateTime);
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", p.year, p.month, p.day, p.hour, p.minute,
                  p.second);
    return text;
}

} // namespace datetime

#pragma once
// Date-times as the program stores them: days since 1899-12-30 in local time, the fraction being the time of
// day (the ledger's creation times, file times of backups, print dates).

#include <string>

namespace datetime {

struct Parts {
    int year = 1899, month = 12, day = 30, hour = 0, minute = 0, second = 0;
};

// The local date and time now.
double Now();
Parts Split(double dateTime);
double Join(const Parts& parts);

// "YYYY-MM-DD hh:mm", "YYYY-MM-DD" and "YYYY-MM-DD hh:mm:ss" (the ledger's date-time text).
std::string FormatMinutes(double dateTime);
std::string FormatDate(double dateTime);
std::string FormatSeconds(double dateTime);

} // namespace datetime

#pragma once
/// \file
/// The local date and time for the run date, with English day and month abbreviations of our own
/// (no locale is consulted).

namespace qv {

struct LocalDateTime {
    int year = 0;    ///< e.g. 2026
    int month = 1;   ///< 1-12
    int day = 1;     ///< 1-31
    int hour = 0;    ///< 0-23
    int minute = 0;  ///< 0-59
    int second = 0;  ///< 0-60
    int weekday = 0; ///< 0 = Sunday ... 6 = Saturday
};

/// The current local date and time (time zone from the environment, as the C library gives it).
LocalDateTime local_date_time_now();

/// "Sun" ... "Sat" for 0-6; "???" outside.
const char* weekday_abbreviation(int weekday);
/// "Jan" ... "Dec" for 1-12; "???" outside.
const char* month_abbreviation(int month);

} // namespace qv

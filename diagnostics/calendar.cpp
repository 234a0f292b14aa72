/*
 * Reads the current local time once through the C library, copies its fields into LocalDateTime,
 * and maps weekday and month numbers to fixed English abbreviations.
 */
#include "diagnostics/calendar.h"

#include <ctime>

namespace qv {

LocalDateTime local_date_time_now() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    LocalDateTime result;
    // tm counts years from 1900 and months from 0, hence the +1900 and +1; the other fields
    // already match LocalDateTime's ranges.
    result.year = parts.tm_year + 1900;
    result.month = parts.tm_mon + 1;
    result.day = parts.tm_mday;
    result.hour = parts.tm_hour;
    result.minute = parts.tm_min;
    result.second = parts.tm_sec;
    result.weekday = parts.tm_wday;
    return result;
}

const char* weekday_abbreviation(int weekday) {
    static const char* const names[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    return weekday >= 0 && weekday < 7 ? names[weekday] : "???";
}

const char* month_abbreviation(int month) {
    static const char* const names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return month >= 1 && month <= 12 ? names[month - 1] : "???";
}

} // namespace qv

/*
 * Formats the run date and elapsed spans with `snprintf` into fixed buffers, and prints how long a
 * finished step took. `print_step_time` reads `step_start`, so that must be set before the step
 * begins, and it overwrites `step_end`.
 */
#include "settings/run_timing.h"

#include "diagnostics/clock.h"
#include "diagnostics/reading_task.h"
#include "settings/run_state.h"

#include <cstdio>
#include <iostream>

namespace qv {

std::string run_date_text_for(const LocalDateTime& local) {
    char text[128];
    // The month abbreviation is followed directly by `%3d`, and that field's padding is the
    // separating space: day 5 gives "Dec  5".
    std::snprintf(text, sizeof text, "%s %s%3d %.2d:%.2d:%.2d %d\n",
                  weekday_abbreviation(local.weekday), month_abbreviation(local.month), local.day,
                  local.hour, local.minute, local.second, local.year);
    return text;
}

void set_run_date() {
    run_date_text = run_date_text_for(local_date_time_now());
}

std::string elapsed_time_text(std::int64_t start, std::int64_t end) {
    const double seconds = static_cast<double>(end - start) / 1000.0;
    // Example: 3,725,500 ms is 3725.5 s, which is 62 whole minutes, so 1 hour, 2 minutes and 5.5 s
    // remain, giving " 1 hrs,  2 min,   5.5 sec.".
    const long long whole_minutes = static_cast<long long>(seconds / 60.0);
    const long long hours = whole_minutes / 60;
    const long long minutes = whole_minutes - 60 * hours;
    const double rest = seconds - 60.0 * static_cast<double>(whole_minutes);

    std::string text;
    char piece[64];
    if (hours > 0) {
        std::snprintf(piece, sizeof piece, "%2lld hrs, ", hours);
        text += piece;
    }
    std::snprintf(piece, sizeof piece, "%2lld min, ", minutes);
    text += piece;
    std::snprintf(piece, sizeof piece, "%5.1f sec.", rest);
    text += piece;
    return text;
}

void print_step_time() {
    step_end = clock_ms();
    log_out() << "Time: " << elapsed_time_text(step_start, step_end) << std::endl << std::endl;
}

} // namespace qv

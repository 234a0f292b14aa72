#pragma once
/// \file
/// Texts of the run's date and of elapsed times, and the "Time: " line that closes each timed step.

#include "diagnostics/calendar.h"

#include <cstdint>
#include <string>

namespace qv {

/// The run-date layout over a local date and time: "Mon Dec 14 09:05:07 2026\n" (25 characters; the
/// day of the month right-aligned in three positions). Day and month names are English whatever the
/// locale.
std::string run_date_text_for(const LocalDateTime& local);

/// Fills `run_date_text` from the current local date and time.
void set_run_date();

/// The span from `start` to `end` (milliseconds): "%2d hrs, " only when there are whole hours, then
/// "%2d min, " and "%5.1f sec.". Seconds are not rounded into minutes first, so 59,960 ms gives
/// " 0 min,  60.0 sec.".
std::string elapsed_time_text(std::int64_t start, std::int64_t end);

/// Takes `step_end` from the clock and writes "Time: " with the span since `step_start`, then two
/// line ends, on standard output.
void print_step_time();

} // namespace qv

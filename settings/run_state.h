#pragma once
/// \file
/// The run's own state: what the engine has read so far, which pass it is in, and the texts of the
/// run date and total time. Lower layers read these (the element filter asks for the pass number,
/// the readers count scripts and steps, the outputs print the totals); the run driver owns them.

#include <cstdint>
#include <string>

namespace qv {

extern int files_read;        ///< design reports read to their end in pass 1
extern int scripts_read;      ///< scripts created while reading (separators included)
extern int steps_read;        ///< script steps read in pass 2
extern int max_cascade_depth; ///< deepest script or field cascade written
extern int pass_number;       ///< 1 while pass 1 runs, 2 from pass 2 on
extern int
    report_steps_total; ///< `steps_read` as the analysis step found it; the summaries show it

extern std::string run_date_text;   ///< e.g. "Mon Dec 14 14:05:09 2026\n"
extern std::string total_time_text; ///< elapsed-time text of the whole run

/// Clock readings in milliseconds of a steady clock (see `clock_ms`).
extern std::int64_t run_start, step_start, step_end, run_end, analysis_start, html_start;

/// Puts every value above back to its start-of-run state (tests run the engine more than once).
void reset_run_state();

} // namespace qv

/*
 * Defines the run's counters, its date and time texts and its clock readings, and registers
 * `reset_run_state`, which returns each of them to its initial value.
 */
#include "settings/run_state.h"

#include "diagnostics/program_state.h"

namespace qv {

int files_read = 0;
int scripts_read = 0;
int steps_read = 0;
int max_cascade_depth = 0;
// Starts at 1 rather than 0, and the reset restores 1, so a second run begins in pass 1.
int pass_number = 1;
int report_steps_total = 0;

std::string run_date_text;
std::string total_time_text;

std::int64_t run_start = 0, step_start = 0, step_end = 0, run_end = 0, analysis_start = 0,
             html_start = 0;

void reset_run_state() {
    files_read = 0;
    scripts_read = 0;
    steps_read = 0;
    max_cascade_depth = 0;
    pass_number = 1;
    report_steps_total = 0;
    run_date_text.clear();
    total_time_text.clear();
    run_start = step_start = step_end = run_end = analysis_start = html_start = 0;
}

namespace {
// The reset of this file's program-wide values, run by `reset_program_state`.
[[maybe_unused]] const bool state_reset_registered =
    register_state_reset(StateLayer::settings, reset_run_state);
} // namespace

} // namespace qv

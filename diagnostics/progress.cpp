/*
 * Counts objects and prints a line through `log_out`, so a reading task's lines go to its log;
 * `progress_tick` measures time from the clock reading that `progress_reset` records.
 */
#include "diagnostics/progress.h"

#include "diagnostics/clock.h"
#include "diagnostics/program_state.h"
#include "diagnostics/reading_task.h"

#include <iostream>

namespace qv {

int progress_count = 0;
int progress_last_count = 0;
std::int64_t progress_last_clock = 0;

namespace {

// The counter's start values, put back by `reset_program_state`.
void reset_progress_state() {
    progress_count = 0;
    progress_last_count = 0;
    progress_last_clock = 0;
}

[[maybe_unused]] const bool state_reset_registered =
    register_state_reset(StateLayer::diagnostics, reset_progress_state);

} // namespace

void progress_reset() {
    progress_count = 0;
    progress_last_count = 0;
    progress_last_clock = clock_ms();
}

void progress_tick(const std::string& kind) {
    ++progress_count;
    const std::int64_t now = clock_ms();
    // Whole seconds come from integer division: 5999 ms gives 5 and returns, while 6000 ms gives 6
    // and prints.
    if ((now - progress_last_clock) / 1000 <= 5)
        return;
    progress_print(kind);
    // The clock is recorded after printing, so the next line waits another six seconds from now.
    progress_last_clock = now;
    progress_last_count = progress_count;
}

void progress_print(const std::string& kind) {
    log_out() << progress_count << ' ' << kind << " processed" << std::endl;
}

} // namespace qv

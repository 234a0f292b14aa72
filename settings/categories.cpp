/*
 * Holds the project totals per error/warning category and registers their zeroing with the
 * program-state reset at the settings layer.
 */
#include "settings/categories.h"

#include "diagnostics/program_state.h"

#include <algorithm>
#include <iterator>

namespace qv {

// Each array has one entry per category code, 0 to 14, and starts at zero as static storage.
int ew_occurrence_totals[EW_SIZE] = {};
int ew_object_totals[EW_SIZE] = {};
int ew_file_totals[EW_SIZE] = {};

void reset_ew_totals() {
    std::fill(std::begin(ew_occurrence_totals), std::end(ew_occurrence_totals), 0);
    std::fill(std::begin(ew_object_totals), std::end(ew_object_totals), 0);
    std::fill(std::begin(ew_file_totals), std::end(ew_file_totals), 0);
}

namespace {
// The reset of this file's program-wide values, run by `reset_program_state`.
[[maybe_unused]] const bool state_reset_registered =
    register_state_reset(StateLayer::settings, reset_ew_totals);
} // namespace

} // namespace qv

#include "settings/program_sets.h"

#include "diagnostics/program_state.h"

#include <atomic>

namespace qv {

StringSet encodings_used;
StringSet missing_file_names;
VisitedSet cascade_visited;

namespace {
std::atomic<unsigned> set_resets{0};
} // namespace

unsigned program_set_resets() {
    return set_resets.load(std::memory_order_relaxed);
}

void reset_program_sets() {
    set_resets.fetch_add(1, std::memory_order_relaxed);
    // Back to the state of a fresh program: no nodes and a node count of 0.
    encodings_used.clear();
    encodings_used.node_count = 0;
    missing_file_names.clear();
    missing_file_names.node_count = 0;
    cascade_visited.clear();
    cascade_visited.node_count = 0;
}

namespace {
// The reset of this file's program-wide values, run by `reset_program_state`.
[[maybe_unused]] const bool state_reset_registered =
    register_state_reset(StateLayer::settings, reset_program_sets);
} // namespace

} // namespace qv

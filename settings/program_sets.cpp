#include "settings/program_sets.h"

#include "diagnostics/program_state.h"

namespace qv {

StringSet encodings_used;
StringSet missing_file_names;
VisitedSet cascade_visited;

void reset_program_sets() {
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

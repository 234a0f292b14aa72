#include "settings/program_sets.h"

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

} // namespace qv

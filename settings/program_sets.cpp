#include "settings/program_sets.h"

namespace qv {

StringSet encodings_used;
StringSet missing_file_names;
VisitedSet cascade_visited;

void reset_program_sets()
{
    encodings_used.clear();
    missing_file_names.clear();
    cascade_visited.clear();
}

} // namespace qv

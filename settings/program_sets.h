#pragma once
/// \file
/// The program-wide sets. Each exists, empty, before `main` starts, and frees its nodes (texts
/// included) when the program ends.
/// - `encodings_used`: the encoding texts "HTMLencodings.html" lists: the four entity texts entered
///   at start-up and every numeric character reference the XML scanner makes; never removed.
/// - `missing_file_names`: the file names the "Missing Files:" block of the missing-file category
///   page lists: the decoded FileName of every reference that names a file not in the project.
/// - `cascade_visited`: the (file number, ID) pairs met in the script or field cascade being
///   written; empty between cascades.

#include "containers/string_set.h"
#include "containers/visited_set.h"

namespace qv {

extern StringSet encodings_used;
extern StringSet missing_file_names;
extern VisitedSet cascade_visited;

/// Empties the three sets and sets their node counts to 0 (tests run the engine more than once).
void reset_program_sets();

/// How many times `reset_program_sets` has run: a value kept with it tells whether what was entered
/// into the sets since is still there.
unsigned program_set_resets();

} // namespace qv

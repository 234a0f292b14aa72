#pragma once
/// \file
/// The engine's entry: takes the run once through its fixed stages (start, project file, pass 1,
/// pass 2, analysis, outputs, totals) and returns the process exit status. A fatal condition in any
/// stage ends the program inside that stage, with exit status 1.

namespace qv {

/// Runs the engine as the program does. `argv[0]` names the program; its folder becomes current.
/// Further arguments are ignored. Returns 0 after a complete run whose log reached both
/// console streams, 1 when it did not.
int engine_main(int argc, char** argv);

/// Called once the project file is read and the folders it names are checked, before the footer
/// of "Index2.html" and before either reading pass; null in the program. Tests set it to change
/// the tree at that moment, also in a run that writes no page of a file.
extern void (*after_project_read)();

} // namespace qv

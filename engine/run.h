#pragma once
/// \file
/// The engine's entry: runs the whole fixed sequence (project file, pass 1, pass 2, counting,
/// outputs, totals) and returns the process exit status.

namespace qv {

/// Runs the engine as the program would. `argv[0]` names the program; its folder becomes current.
int engine_main(int argc, char** argv);

} // namespace qv

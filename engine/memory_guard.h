#pragma once
/// \file
/// The engine's memory guard: an allocation that cannot be satisfied, on any thread, prints
/// "*** Insufficient Memory" on the error stream and ends the run through the fatal notice with
/// exit status 1. It counts nothing.
///
/// Memory is gone when the guard runs, so nothing on its road allocates: the message and the notice
/// go straight to the streams' descriptors, bypassing a reading task's log (which would need memory
/// and so call the guard again), and the process ends at once (`fatal_exit_at_once`). When several
/// threads run out at the same time, the first ends the run and the others wait for that end, so
/// the message appears once.

namespace qv {

/// The new-handler itself.
[[noreturn]] void insufficient_memory();

/// Installs `insufficient_memory` as the new-handler for the rest of the program.
void install_memory_guard();

} // namespace qv

#pragma once
/// \file
/// The engine's memory guard: an allocation that cannot be satisfied prints "*** Insufficient
/// Memory" on the error stream and ends the run through the fatal exit. It counts nothing.

namespace qv {

/// The new-handler itself.
[[noreturn]] void insufficient_memory();

/// Installs `insufficient_memory` as the new-handler for the rest of the program.
void install_memory_guard();

} // namespace qv

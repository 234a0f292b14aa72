#pragma once
/// \file
/// The millisecond clock of step times, the progress counter and pauses: a steady clock, so only
/// differences of two readings mean anything. Tests may put a clock source of their own in place.

#include <cstdint>

namespace qv {

/// Milliseconds of the steady clock (or of the source set by `set_clock_source`).
std::int64_t clock_ms();

using ClockSource = std::int64_t (*)();
/// Makes `clock_ms` read `source` (nullptr: the steady clock again); returns the previous source.
ClockSource set_clock_source(ClockSource source);

} // namespace qv

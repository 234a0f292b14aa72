#pragma once
/// \file
/// The progress counter of the detail pages: counts objects and prints "<count> <kind> processed"
/// on standard output at the first tick that comes 6000 ms or more after the reset or the last
/// line. The caller resets it before each kind of each file and, after the walk, prints a closing
/// line with `progress_print` unless `progress_count` is not 0 and equals `progress_last_count`.
/// `reset_program_state` puts all three values back to 0.

#include <cstdint>
#include <string>

namespace qv {

extern int progress_count;      ///< objects counted since the last reset
extern int progress_last_count; ///< count shown by the last line a tick printed; 0 after a reset
extern std::int64_t progress_last_clock; ///< clock reading at the reset or at the last printed line

/// Count 0, last count 0, last clock = now.
void progress_reset();
/// Counts one object; prints a progress line when 6 whole seconds have passed since the last one.
void progress_tick(const std::string& kind);
/// Writes `progress_count`, a blank, the kind word and " processed", then ends the line (flush).
void progress_print(const std::string& kind);

} // namespace qv

#pragma once
/// \file
/// The run log (standard output and the error stream) is the user's only record of the numbered
/// warnings and errors, so a log that did not reach its stream makes the run a failed one.
///
/// - `hold_standard_streams`: a standard stream that is closed at start is opened on /dev/null,
///   read-only for the two output streams, so that no file the run opens takes its number (the log
///   would otherwise land in an output) and every write to it fails visibly.
/// - `run_log_status`: writes out both streams; 0 when everything written reached them, otherwise 1
///   after a message on whichever stream still works.

namespace qv {

void hold_standard_streams();
int run_log_status();

} // namespace qv

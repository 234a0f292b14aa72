#pragma once
/// \file
/// The numbered error/warning reporter and the fatal exit, shared by the engine and the XML
/// utility.
///
/// `report_err_warn` writes on the error stream "\n*** Warning <code>: " (code below 400) or
/// "\n*** Error <code>: ", then the code's catalogue message with the texts a, b and c put in, and
/// ends the line. It adds 1 to `warning_count` (a warning with a message) or `error_count` (an
/// error, or any code without a message). A non-fatal message is followed by one empty line and the
/// call returns; a fatal message, or a code without a message, ends the run through the fatal
/// notice.
///
/// `fatal_error_exit` writes the fatal notice on standard output, reads one character from standard
/// input when that is a terminal, and ends the process with exit status 1. It counts nothing. On a
/// thread that works for a reading task (diagnostics/reading_task.h) it writes nothing and throws
/// `TaskStop` instead; the main thread ends the run.
///
/// The reporter writes through `log_err()` and counts through `run_shared`, so a reading task's
/// messages and counts reach the streams and the totals in the order of a one-thread run.

#include <string>

namespace qv {

/// Warnings reported so far. A run never sets it back; `reset_program_state` does.
extern int warning_count;
/// Errors reported so far, including failures reported outside the reporter. A run never sets it
/// back; `reset_program_state` does.
extern int error_count;

/// Reports one numbered diagnostic; returns only when the message does not end the run.
void report_err_warn(int code, const std::string& a = "", const std::string& b = "",
                     const std::string& c = "");
/// The same with one more line after the message: `cause`, what the catalogue's text cannot say
/// (the limit of open files that kept a report from opening). An empty `cause` adds nothing.
void report_err_warn_because(int code, const std::string& cause, const std::string& a = "",
                             const std::string& b = "", const std::string& c = "");

/// Writes the fatal notice and ends the program (exit status 1). Never returns.
[[noreturn]] void fatal_error_exit();

/// The end of a run that cannot go the usual way, from any thread: what standard output holds is
/// written out, then `error_line` (when not null) goes straight to the error stream's descriptor
/// and the fatal notice straight to standard output's; after the wait for a character (only when
/// standard input is a terminal) the process ends at once with exit status 1. Nothing on the way
/// allocates memory, and no destructor runs while other threads may still be working.
[[noreturn]] void fatal_exit_at_once(const char* error_line);

/// For test harnesses (the fuzz target) only: a function that `fatal_error_exit` calls right after
/// the notice, before the wait for a character and the exit. If it returns, the exit follows as
/// usual. nullptr (the default) removes it. Returns the previous hook.
using FatalExitHook = void (*)();
FatalExitHook set_fatal_exit_hook(FatalExitHook hook);

} // namespace qv

#include "diagnostics/reporter.h"

#include "diagnostics/message_catalogue.h"
#include "diagnostics/program_state.h"
#include "diagnostics/reading_task.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <unistd.h>

namespace qv {

int warning_count = 0;
int error_count = 0;

namespace {

FatalExitHook fatal_exit_hook = nullptr;

void reset_message_counts() {
    warning_count = 0;
    error_count = 0;
}

// The reset of the message counters, run by `reset_program_state`.
[[maybe_unused]] const bool state_reset_registered =
    register_state_reset(StateLayer::diagnostics, reset_message_counts);

constexpr char fatal_notice[] =
    "\n*** A fatal error has occurred.\n"
    "    Close the WinSIOUX Text Window to Exit.\n"
    "    (Please save the screen for analysis by Quorvane Tech Support.)\n";

void write_fully(int fd, const char* text) {
    std::size_t size = std::strlen(text);
    while (size > 0) {
        const ssize_t written = ::write(fd, text, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        text += written;
        size -= static_cast<std::size_t>(written);
    }
}

// Waits for the user only when someone can answer; a scripted run must not block here.
void wait_for_terminal_key() {
    if (isatty(STDIN_FILENO) != 1)
        return;
    char key = 0;
    while (::read(STDIN_FILENO, &key, 1) < 0 && errno == EINTR) {
    }
}
} // namespace

FatalExitHook set_fatal_exit_hook(FatalExitHook hook) {
    const FatalExitHook previous = fatal_exit_hook;
    fatal_exit_hook = hook;
    return previous;
}

void report_err_warn(int code, const std::string& a, const std::string& b, const std::string& c) {
    report_err_warn_because(code, std::string(), a, b, c);
}

void report_err_warn_because(int code, const std::string& cause, const std::string& a,
                             const std::string& b, const std::string& c) {
    // The heading comes first for every code, also one without a message.
    std::ostream& err = log_err();
    err << (code < 400 ? "\n*** Warning " : "\n*** Error ") << code << ": ";

    const CatalogueMessage* message = find_catalogue_message(code);
    if (message == nullptr) {
        err << std::endl;
        run_shared([] { ++error_count; });
        fatal_error_exit();
    }

    err << message_text(*message, a, b, c) << std::endl;
    if (!cause.empty())
        err << cause << std::endl;
    if (code < 400) {
        run_shared([] { ++warning_count; });
    } else {
        run_shared([] { ++error_count; });
    }
    if (message->fatal)
        fatal_error_exit();
    err << std::endl;
}

void fatal_error_exit() {
    // A worker must not end the process: its task stops, and the main thread ends the run once the
    // logs before it are written.
    if (ReadingTask* task = current_task()) {
        task->stopped = true;
        throw TaskStop{};
    }
    std::cout << fatal_notice << std::flush;
    if (fatal_exit_hook != nullptr)
        fatal_exit_hook();
    wait_for_terminal_key();
    std::cerr.flush();
    std::exit(1);
}

void fatal_exit_at_once(const char* error_line) {
    // The C stream beneath std::cout holds what the run log has not yet written out; the error
    // stream is unbuffered.
    std::fflush(stdout);
    if (error_line != nullptr)
        write_fully(STDERR_FILENO, error_line);
    write_fully(STDOUT_FILENO, fatal_notice);
    wait_for_terminal_key();
    std::_Exit(1);
}

} // namespace qv

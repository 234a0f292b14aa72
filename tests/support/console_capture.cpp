/*
 * Helpers for death-test children: show_counts_at_exit registers print_counts with atexit, so the
 * warning and error counters reach stderr in counts_text form at exit. route_stdout_to_stderr
 * makes std::cout write through std::cerr's buffer.
 */
#include "tests/support/console_capture.h"

#include "diagnostics/reporter.h"

#include <cstdlib>

namespace qv::test {

std::string counts_text(int warnings, int errors) {
    return "[warnings=" + std::to_string(warnings) + " errors=" + std::to_string(errors) + "]";
}

namespace {
void print_counts() {
    std::cerr << counts_text(warning_count, error_count);
}
} // namespace

void show_counts_at_exit() {
    std::atexit(print_counts);
}

void route_stdout_to_stderr(bool drop_stderr) {
    // The sink is static so its buffer outlives the call for as long as std::cerr writes into it.
    static std::ostringstream sink;
    std::cout.rdbuf(std::cerr.rdbuf());
    if (drop_stderr)
        std::cerr.rdbuf(sink.rdbuf());
}

} // namespace qv::test

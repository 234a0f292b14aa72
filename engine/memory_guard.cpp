#include "engine/memory_guard.h"

#include "diagnostics/reporter.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <unistd.h>

namespace qv {

namespace {
std::atomic<bool> run_ending{false};
thread_local bool guard_running = false;
} // namespace

void insufficient_memory() {
    // Should anything on the road below ever allocate, the guard must not run a second time on
    // this thread (it would wait for itself, or recurse until the stack is gone).
    if (guard_running)
        std::_Exit(1);
    guard_running = true;
    if (run_ending.exchange(true)) {
        // Another thread is ending the run; this one waits for the end of the process.
        for (;;)
            ::pause();
    }
    fatal_exit_at_once("*** Insufficient Memory\n");
}

void install_memory_guard() {
    std::set_new_handler(insufficient_memory);
}

} // namespace qv

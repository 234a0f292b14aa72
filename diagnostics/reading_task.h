#pragma once
/// \file
/// The thread's reading task: what the readers write while they may run on a worker thread.
///
/// A thread works directly (the main thread, and every thread of a one-thread run) until
/// `enter_task` gives it a `ReadingTask`; from then on until `enter_task(nullptr)`:
/// - `log_out()` and `log_err()` write into the task's log instead of standard output and the
///   error stream (on a thread without a task they are `std::cout` and `std::cerr`);
/// - `run_shared(action)` appends the action to the task's deferred writes instead of running it
///   (on a thread without a task it runs at once). Every write into state that another task also
///   writes or reads goes through it;
/// - `fatal_error_exit` throws `TaskStop` instead of ending the process: the task ends, marked
///   stopped, and the main thread ends the run after writing the logs a sequential run would have
///   written.

#include "diagnostics/deferred_writes.h"
#include "diagnostics/task_log.h"

#include <ostream>
#include <utility>

namespace qv {

struct ReadingTask {
    TaskLog log;
    DeferredWrites writes;
    bool stopped = false; ///< the task ended through a fatal error
    bool done = false;    ///< the task ran to its end or stopped
};

/// Thrown by `fatal_error_exit` on a thread that works for a task.
struct TaskStop {};

/// Makes the calling thread work for `task` (nullptr: directly again).
void enter_task(ReadingTask* task);
/// The task the calling thread works for, or nullptr.
ReadingTask* current_task();

/// Standard output and the error stream of the calling thread's task (see above).
std::ostream& log_out();
std::ostream& log_err();

/// Runs `action` now on a thread without a task; otherwise keeps it in the task's deferred writes.
template <class F> void run_shared(F&& action) {
    if (ReadingTask* task = current_task()) {
        task->writes.add(std::forward<F>(action));
        return;
    }
    action();
}

} // namespace qv

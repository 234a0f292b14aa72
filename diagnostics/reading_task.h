#pragma once
/// \file
/// The thread's reading task: what the readers write while they may run on a worker thread.
///
/// A thread works directly (the main thread, and every thread of a one-thread run) until
/// `enter_task` gives it a `ReadingTask`; from then on until `enter_task(nullptr)`:
/// - `log_out()` and `log_err()` write into the task's log instead of standard output and the
///   error stream (on a thread without a task they are `std::cout` and `std::cerr`);
/// - `run_shared(action)` and `run_shared_in(owner, action)` append the action to the task's
///   deferred writes instead of running it (on a thread without a task it runs at once). Every
///   write into state that another task also writes or reads goes through them;
/// - `fatal_error_exit` throws `TaskStop` instead of ending the process: the task ends, marked
///   stopped, and the main thread ends the run after writing the logs a sequential run would have
///   written.

#include "diagnostics/deferred_writes.h"
#include "diagnostics/task_log.h"

#include <memory>
#include <ostream>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qv {

struct ReadingTask {
    TaskLog log;
    /// Deferred writes into program-wide state (totals, program sets).
    DeferredWrites writes;
    bool stopped = false; ///< the task ended through a fatal error
    bool done = false;    ///< the task ran to its end or stopped

    /// Deferred writes into the state of one owner (a file: its objects' used-by sets and its
    /// counters), which nothing else writes into: the lists of different owners may run side by
    /// side, each in task order.
    DeferredWrites& owner_writes(const void* owner);
    /// The owner's list, or null when the task kept nothing for it.
    DeferredWrites* find_owner_writes(const void* owner);
    /// Every owner the task kept writes for, in the order first met.
    const std::vector<const void*>& owners() const { return owners_; }

  private:
    std::vector<const void*> owners_;
    std::unordered_map<const void*, std::unique_ptr<DeferredWrites>> by_owner_;
    const void* last_owner_ = nullptr;
    DeferredWrites* last_writes_ = nullptr;
};

/// Thrown by `fatal_error_exit` on a thread that works for a task.
struct TaskStop {};

/// Makes the calling thread work for `task` (nullptr: directly again).
void enter_task(ReadingTask* task);
/// The task the calling thread works for, or nullptr.
ReadingTask* current_task();
/// How many times the calling thread has called `enter_task`: it changes whenever the thread starts
/// or ends work for a task, so a value kept with it tells what was done under the same task.
unsigned task_entries();

/// Standard output and the error stream of the calling thread's task (see above).
std::ostream& log_out();
std::ostream& log_err();

/// Runs `action` now on a thread without a task; otherwise keeps it in the task's deferred writes
/// into program-wide state.
template <class F> void run_shared(F&& action) {
    if (ReadingTask* task = current_task()) {
        task->writes.add(std::forward<F>(action));
        return;
    }
    action();
}

/// The same for an action that writes only into the state of `owner` (see `owner_writes`).
template <class F> void run_shared_in(const void* owner, F&& action) {
    if (ReadingTask* task = current_task()) {
        task->owner_writes(owner).add(std::forward<F>(action));
        return;
    }
    action();
}

} // namespace qv

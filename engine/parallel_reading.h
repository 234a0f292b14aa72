#pragma once
/// \file
/// Reading on several threads with the results of a sequential run.
///
/// The reading is cut into tasks numbered in the order a sequential run would read them. Work items
/// group tasks that must run one after the other on one thread (two reports of the same file); the
/// items run on worker threads, each task inside its own `ReadingTask`
/// (diagnostics/reading_task.h), so its console text is kept in its log and its writes into shared
/// state are kept for later.
///
/// While the workers run, the main thread writes each task's log onto the console, in task order,
/// as soon as the task and every task before it have ended, so the console shows progress, and then
/// runs the task's deferred program-wide writes. A task stopped by a fatal error ends the run as a
/// sequential run would: after the logs of the tasks before it and its own, and after every worker
/// has ended, `fatal_error_exit` writes the fatal notice and exits; tasks after it are dropped
/// unwritten.
///
/// The deferred writes into one owner's state (a file's used-by sets and counters) run on the
/// workers once they have nothing left to read: one worker per owner takes each task's writes for
/// that owner in task order as the tasks end. Deferred writes touch nothing a reading task reads or
/// writes, and those of different owners touch different state, so all this runs side by side and
/// every set still receives its entries in the order of a one-thread run.

#include <cstddef>
#include <functional>
#include <vector>

namespace qv {

/// The number of threads for reading: the value of the environment variable QUORVANE_THREADS when
/// it is a whole number from 1 up, else the number of cores (at least 1). 1 means the sequential
/// reading, with no task, log or deferral at all.
int reading_thread_count();

/// Runs `run(i)` for `count` items on up to `threads` threads (the calling thread waits). For a
/// short, silent job: nothing is ordered or written.
void run_on_threads(std::size_t count, int threads, const std::function<void(std::size_t)>& run);

/// Runs the tasks 0 to `task_count` - 1 on up to `threads` worker threads as described above.
/// `items` lists each work item's tasks in ascending order; the items are in the order of their
/// first tasks and together hold every task once. `owners` names the owners whose writes run side
/// by side (the file records); writes kept for any other owner run on the main thread after all
/// tasks, in task order. `read(i)` does task i's reading.
void run_reading_tasks(std::size_t task_count, const std::vector<std::vector<std::size_t>>& items,
                       const std::vector<const void*>& owners, int threads,
                       const std::function<void(std::size_t)>& read);

} // namespace qv

/*
 * A thread-local pointer to the calling thread's task routes the log streams, and each task gives
 * out one deferred-write list per owner, made on first use.
 */
#include "diagnostics/reading_task.h"

#include <iostream>

namespace qv {

namespace {
thread_local ReadingTask* thread_task = nullptr;
constinit thread_local unsigned thread_task_entries = 0;
} // namespace

DeferredWrites& ReadingTask::owner_writes(const void* owner) {
    // Repeated writes by the same owner take this path and skip the map lookup.
    if (owner == last_owner_ && last_writes_ != nullptr)
        return *last_writes_;
    // `operator[]` inserts a null entry for a new owner, which the next step fills and records in
    // `owners_`.
    std::unique_ptr<DeferredWrites>& writes = by_owner_[owner];
    if (writes == nullptr) {
        writes = std::make_unique<DeferredWrites>();
        owners_.push_back(owner);
    }
    last_owner_ = owner;
    last_writes_ = writes.get();
    return *writes;
}

DeferredWrites* ReadingTask::find_owner_writes(const void* owner) {
    const auto found = by_owner_.find(owner);
    return found != by_owner_.end() ? found->second.get() : nullptr;
}

void enter_task(ReadingTask* task) {
    thread_task = task;
    ++thread_task_entries;
}

unsigned task_entries() {
    return thread_task_entries;
}

ReadingTask* current_task() {
    return thread_task;
}

std::ostream& log_out() {
    return thread_task != nullptr ? thread_task->log.out() : std::cout;
}

std::ostream& log_err() {
    return thread_task != nullptr ? thread_task->log.err() : std::cerr;
}

} // namespace qv

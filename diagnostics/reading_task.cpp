#include "diagnostics/reading_task.h"

#include <iostream>

namespace qv {

namespace {
thread_local ReadingTask* thread_task = nullptr;
} // namespace

void enter_task(ReadingTask* task) {
    thread_task = task;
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

#include "engine/memory_guard.h"

#include "diagnostics/reading_task.h"
#include "diagnostics/reporter.h"

#include <iostream>
#include <new>

namespace qv {

void insufficient_memory() {
    // On a reading thread the message joins that task's log, in its place.
    log_err() << "*** Insufficient Memory" << std::endl;
    fatal_error_exit();
}

void install_memory_guard() {
    std::set_new_handler(insufficient_memory);
}

} // namespace qv

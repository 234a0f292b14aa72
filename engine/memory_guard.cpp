#include "engine/memory_guard.h"

#include "diagnostics/reporter.h"

#include <iostream>
#include <new>

namespace qv {

void insufficient_memory() {
    std::cerr << "*** Insufficient Memory" << std::endl;
    fatal_error_exit();
}

void install_memory_guard() {
    std::set_new_handler(insufficient_memory);
}

} // namespace qv

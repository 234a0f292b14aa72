#pragma once
// What every fuzz target sets up first: the numbered fatal errors are designed ends of a run, so
// the fatal-exit hook turns them into an exception that ends the current input (the stack unwinds
// and everything held is released); the run log is of no interest, so both console streams are
// put in a failed state, in which they write nothing.

#include "diagnostics/reporter.h"

#include <iostream>

namespace qv::fuzz {

struct FatalEnd {};

inline void end_input_on_fatal_exit() {
    throw FatalEnd{};
}

inline void prepare_target() {
    set_fatal_exit_hook(end_input_on_fatal_exit);
    std::cout.setstate(std::ios::badbit);
    std::cerr.setstate(std::ios::badbit);
}

} // namespace qv::fuzz

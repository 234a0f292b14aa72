#pragma once
// What every fuzz target sets up first: the numbered fatal errors are designed ends of a run, so
// the fatal-exit hook turns them into an exception that ends the current input (the stack unwinds
// and everything held is released); the run log is of no interest, so both console streams are
// put in a failed state, in which they write nothing. Targets that need files get a work folder in
// memory-backed storage that goes when the fuzzer ends.

#include "diagnostics/reporter.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <unistd.h>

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

inline std::string& work_folder_path() {
    static std::string path;
    return path;
}

inline void remove_work_folder() {
    std::error_code ignored;
    std::filesystem::remove_all(work_folder_path(), ignored);
}

/// A new folder "<prefix>-XXXXXX" in /dev/shm (in /tmp when /dev/shm is not writable), removed
/// when the process ends normally; one per process.
inline std::string make_work_folder(const std::string& prefix) {
    const char* base = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string pattern = std::string(base) + "/" + prefix + "-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr)
        std::abort();
    work_folder_path() = pattern;
    std::atexit(remove_work_folder);
    return pattern;
}

} // namespace qv::fuzz

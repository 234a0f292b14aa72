/*
 * Keeps the three standard descriptors occupied from the start of the run and, at its end, decides
 * the exit status by flushing both log streams. hold_standard_streams has to run before the run
 * opens any file, because a free number from 0 to 2 would otherwise be reused. run_log_status runs
 * last and reports a failed stream on the other one.
 */
#include "engine/run_log_check.h"

#include <cstdio>
#include <fcntl.h>
#include <iostream>
#include <unistd.h>

namespace qv {

namespace {

void hold_if_closed(int fd) {
    // F_GETFD fails when the number is not an open descriptor, so an open stream is left
    // untouched.
    if (::fcntl(fd, F_GETFD) != -1)
        return;
    const int held = ::open("/dev/null", O_RDONLY);
    // If fd is the lowest free number, open already lands on it and needs no dup2. If the open
    // fails, fd stays closed.
    if (held >= 0 && held != fd) {
        ::dup2(held, fd);
        ::close(held);
    }
}

// Both the C++ stream and the C stream beneath it: the final write-out happens in the latter.
bool stream_written(std::ostream& stream, std::FILE* file) {
    stream.flush();
    const bool flushed = std::fflush(file) == 0;
    return stream.good() && flushed && std::ferror(file) == 0;
}

} // namespace

void hold_standard_streams() {
    for (int fd = 0; fd <= 2; ++fd)
        hold_if_closed(fd);
}

int run_log_status() {
    const bool out_written = stream_written(std::cout, stdout);
    const bool err_written = stream_written(std::cerr, stderr);
    if (out_written && err_written)
        return 0;
    if (!out_written && err_written)
        std::cerr << "\n*** Could not write the run log to standard output" << std::endl;
    if (!err_written && out_written)
        std::cout << "\n*** Could not write the run log to the error stream" << std::endl;
    return 1;
}

} // namespace qv

/*
 * Makes the program's folder current: the folder part of argv[0] when it holds a "/", else that of
 * the executable's path read from /proc/self/exe. A failing chdir names the folder, counts an
 * error and ends the run; with no folder found, nothing changes.
 */
#include "diagnostics/program_folder.h"

#include "diagnostics/reading_task.h"
#include "diagnostics/reporter.h"

#include <cerrno>
#include <iostream>
#include <unistd.h>
#include <vector>

namespace qv {
namespace {

// The path of the running executable, or empty when the system cannot tell.
std::string executable_path() {
    std::vector<char> buffer(4096);
    for (;;) {
        const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0)
            return "";
        // readlink adds no terminating null and cuts a long path silently, so a result that fills
        // the whole buffer may be cut: the buffer doubles and the read repeats.
        if (static_cast<std::size_t>(length) < buffer.size()) {
            return std::string(buffer.data(), static_cast<std::size_t>(length));
        }
        buffer.resize(buffer.size() * 2);
    }
}

} // namespace

std::string program_folder_of(const std::string& program_path) {
    const std::size_t slash = program_path.rfind('/');
    if (slash == std::string::npos)
        return "";
    if (slash == 0)
        return "/";
    return program_path.substr(0, slash);
}

void set_program_dir(const char* argv0) {
    std::string folder = argv0 != nullptr ? program_folder_of(argv0) : "";
    if (folder.empty())
        folder = program_folder_of(executable_path());
    if (folder.empty())
        return;
    if (::chdir(folder.c_str()) != 0) {
        log_err() << "*** Could not make the program folder current: " << folder << std::endl;
        ++error_count;
        fatal_error_exit();
    }
}

} // namespace qv

/*
 * Joins paths with one "/", checks that a path is a regular file this process can read, and locks
 * an open folder descriptor with flock, retrying while a signal interrupts the call.
 */
#include "diagnostics/platform.h"

#include <cerrno>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv {

std::string join_path(const std::string& a, const std::string& b) {
    if (a.empty())
        return b;
    std::string joined = a;
    if (joined.back() != '/')
        joined += '/';
    joined += b;
    return joined;
}

bool is_readable_file(const std::string& path) {
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0)
        return false;
    return S_ISREG(info.st_mode) && ::access(path.c_str(), R_OK) == 0;
}

FolderLock lock_open_folder(int folder) {
    int locked;
    do {
        locked = ::flock(folder, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked == 0)
        return FolderLock::held;
    // EWOULDBLOCK means another descriptor holds the lock; any other error counts as not possible.
    return errno == EWOULDBLOCK ? FolderLock::in_use : FolderLock::not_possible;
}

} // namespace qv

#include "diagnostics/platform.h"

#include <cerrno>
#include <fcntl.h>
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

bool is_symbolic_link(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

FolderLock lock_folder_for_run(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return FolderLock::not_possible;
    int locked;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked == 0)
        return FolderLock::held; // the descriptor stays open, and the lock with it
    const bool in_use = errno == EWOULDBLOCK;
    ::close(fd);
    return in_use ? FolderLock::in_use : FolderLock::not_possible;
}

} // namespace qv

#include "diagnostics/platform.h"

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

} // namespace qv

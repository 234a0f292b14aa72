/*
 * TempFolder creates a uniquely named folder under the system temporary directory when it is built
 * and deletes it with all its contents when it is destroyed. Its write, read, exists and
 * make_folder calls take names relative to that folder.
 */
#include "tests/support/temp_folder.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace qv::test {

namespace fs = std::filesystem;

TempFolder::TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "quorvane-test-XXXXXX").string();
    // mkdtemp overwrites the XXXXXX in place, which is why the pattern is a writable string.
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a temporary folder");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    // Removal errors are swallowed, so the destructor never throws.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

void TempFolder::write(const std::string& name, const std::string& bytes) const {
    fs::path target = fs::path(path_) / name;
    // Missing parent folders are created first, so a name like "Details/html/x.html" works.
    fs::create_directories(target.parent_path());
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + target.string());
}

std::string TempFolder::read(const std::string& name) const {
    return read_file(*this / name);
}

bool TempFolder::exists(const std::string& name) const {
    return fs::exists(fs::path(path_) / name);
}

void TempFolder::make_folder(const std::string& name) const {
    fs::create_directories(fs::path(path_) / name);
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A missing file yields an empty string, not an error.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool make_full_device(const std::string& path) {
    if (::mknod(path.c_str(), S_IFCHR | 0600, makedev(1, 7)) != 0)
        return false;
    // The node is kept only if writing a byte fails with ENOSPC; otherwise it is unlinked and
    // false is returned.
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW);
    const bool full = fd >= 0 && ::write(fd, "x", 1) < 0 && errno == ENOSPC;
    if (fd >= 0)
        ::close(fd);
    if (!full)
        ::unlink(path.c_str());
    return full;
}

} // namespace qv::test

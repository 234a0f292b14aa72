#include "diagnostics/output_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv {
namespace {

constexpr std::size_t buffer_size = 1 << 16;

} // namespace

CrlfFileBuf::CrlfFileBuf() : buffer_(new char[buffer_size]) {
    setp(nullptr, nullptr);
}

CrlfFileBuf::~CrlfFileBuf() {
    if (is_open())
        close();
}

bool CrlfFileBuf::open(const std::string& path, OpenMode mode) {
    if (is_open())
        return false;
    // An existing path that is neither a regular file nor a character device (a FIFO, a socket, a
    // block device) is refused: opening a FIFO without a reader would block for ever. The open
    // itself does not block (O_NONBLOCK). O_TRUNC empties only a regular file (the kernel ignores
    // it for FIFOs and devices), so nothing else is emptied before the check, and a file the open
    // creates costs no truncation at all. Character devices such as /dev/null stay usable as sinks.
    // A symbolic link is never followed (O_NOFOLLOW): one planted in place of an output would have
    // the run write, empty or create a file wherever it points.
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW;
    flags |= mode == OpenMode::append ? O_APPEND : O_TRUNC;
    int fd;
    do {
        fd = ::open(path.c_str(), flags, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return false;
    struct stat info {};
    bool usable = ::fstat(fd, &info) == 0 && (S_ISREG(info.st_mode) || S_ISCHR(info.st_mode));
    // A device is written blocking, like any stream; on a regular file the flag means nothing.
    if (usable && !S_ISREG(info.st_mode)) {
        const int status_flags = ::fcntl(fd, F_GETFL);
        usable = status_flags >= 0 && ::fcntl(fd, F_SETFL, status_flags & ~O_NONBLOCK) == 0;
    }
    if (!usable) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    failed_ = false;
    setp(buffer_.get(), buffer_.get() + buffer_size);
    return true;
}

bool CrlfFileBuf::close() {
    if (!is_open())
        return false;
    bool ok = flush_buffer() && !failed_;
    if (::close(fd_) != 0)
        ok = false;
    fd_ = -1;
    failed_ = false;
    setp(nullptr, nullptr);
    return ok;
}

CrlfFileBuf::int_type CrlfFileBuf::overflow(int_type ch) {
    if (!is_open() || !flush_buffer())
        return traits_type::eof();
    if (traits_type::eq_int_type(ch, traits_type::eof()))
        return traits_type::not_eof(ch);
    *pptr() = traits_type::to_char_type(ch);
    pbump(1);
    return ch;
}

int CrlfFileBuf::sync() {
    if (!is_open())
        return -1;
    return flush_buffer() ? 0 : -1;
}

bool CrlfFileBuf::flush_buffer() {
    const char* begin = pbase();
    const char* end = pptr();
    if (begin == end)
        return !failed_;
    translated_.clear();
    for (const char* p = begin; p != end;) {
        const void* found = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
        const char* line_end = found != nullptr ? static_cast<const char*>(found) : end;
        translated_.append(p, line_end);
        if (line_end == end)
            break;
        translated_ += "\r\n";
        p = line_end + 1;
    }
    setp(buffer_.get(), buffer_.get() + buffer_size);
    if (!write_all(translated_.data(), translated_.size()))
        failed_ = true;
    return !failed_;
}

bool CrlfFileBuf::write_all(const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd_, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

OutputFile::OutputFile() : std::ostream(nullptr) {
    rdbuf(&buf_);
}

OutputFile::OutputFile(const std::string& path, OpenMode mode) : OutputFile() {
    open(path, mode);
}

OutputFile::~OutputFile() {
    if (buf_.is_open())
        buf_.close();
}

bool OutputFile::open(const std::string& path, OpenMode mode) {
    if (!buf_.open(path, mode)) {
        setstate(std::ios_base::failbit);
        return false;
    }
    clear();
    return true;
}

bool OutputFile::close() {
    if (!buf_.close()) {
        setstate(std::ios_base::failbit);
        return false;
    }
    return true;
}

} // namespace qv

/*
 * Wraps a descriptor in a streambuf that refills a 64 KiB buffer with pread from its own offset,
 * and an istream owning that buffer. open and adopt take only a readable regular file. rewind
 * resets the offset and empties the get area, so the next read restarts at byte 0. InputFile
 * routes each result through opened, which sets failbit on failure and clears the state on
 * success.
 */
#include "diagnostics/input_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv {
namespace {

constexpr std::size_t buffer_size = 1 << 16;

bool is_readable_regular_file(int descriptor) {
    struct stat info {};
    // O_ACCMODE isolates the access mode, so read-write passes and only write-only is refused;
    // fstat then rejects folders, FIFOs and devices.
    const int flags = ::fcntl(descriptor, F_GETFL);
    return flags >= 0 && (flags & O_ACCMODE) != O_WRONLY && ::fstat(descriptor, &info) == 0 &&
           S_ISREG(info.st_mode);
}

} // namespace

InputFileBuf::InputFileBuf() : buffer_(new char[buffer_size]) {
    setg(nullptr, nullptr, nullptr);
}

InputFileBuf::~InputFileBuf() {
    if (is_open())
        close();
}

bool InputFileBuf::open(const std::string& path) {
    if (is_open() || path.empty())
        return false;
    int descriptor;
    do {
        // Non-blocking, so that a FIFO at the name fails the check below instead of waiting.
        descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    } while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0)
        return false;
    // When adopt refuses, nothing owns the descriptor just opened, so it is closed here.
    if (!adopt(descriptor)) {
        ::close(descriptor);
        return false;
    }
    return true;
}

bool InputFileBuf::adopt(int descriptor) {
    if (is_open() || descriptor < 0 || !is_readable_regular_file(descriptor))
        return false;
    fd_ = descriptor;
    return rewind();
}

bool InputFileBuf::rewind() {
    if (!is_open())
        return false;
    offset_ = 0;
    setg(buffer_.get(), buffer_.get(), buffer_.get());
    return true;
}

bool InputFileBuf::close() {
    if (!is_open())
        return false;
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    setg(nullptr, nullptr, nullptr);
    return closed;
}

InputFileBuf::int_type InputFileBuf::underflow() {
    if (!is_open())
        return traits_type::eof();
    if (gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    ssize_t got;
    do {
        // pread leaves the descriptor's own offset untouched, so offset_ alone says where reading
        // continues.
        got = ::pread(fd_, buffer_.get(), buffer_size, static_cast<off_t>(offset_));
    } while (got < 0 && errno == EINTR);
    // End of file and a read error both end the stream.
    if (got <= 0)
        return traits_type::eof();
    offset_ += got;
    setg(buffer_.get(), buffer_.get(), buffer_.get() + got);
    return traits_type::to_int_type(*gptr());
}

InputFile::InputFile() : std::istream(nullptr) {
    rdbuf(&buf_);
}

bool InputFile::opened(bool ok) {
    if (!ok) {
        setstate(std::ios_base::failbit);
        return false;
    }
    // Clears the eof and failbit left by earlier reading, so a rewound stream reads again.
    clear();
    return true;
}

bool InputFile::open(const std::string& path) {
    return opened(buf_.open(path));
}

bool InputFile::adopt(int descriptor) {
    return opened(buf_.adopt(descriptor));
}

bool InputFile::rewind() {
    return opened(buf_.rewind());
}

bool InputFile::close() {
    if (!buf_.close()) {
        setstate(std::ios_base::failbit);
        return false;
    }
    return true;
}

} // namespace qv

#include "diagnostics/output_file.h"

#include "diagnostics/report_folders.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qv {
namespace {

constexpr std::size_t buffer_size = 1 << 16;

// Copies [p, end) to out with every "\n" as "\r\n" and returns the end of what it wrote. Pages
// are short lines (some 40 bytes), so the text goes in 16-byte blocks: one compare finds the line
// ends of a block, a block without one is stored whole. A block with one is stored whole too and
// the copy moves on just past its first line end; out needs room for twice the text.
char* copy_with_crlf(const char* p, const char* end, char* out) {
#if defined(__SSE2__)
    const __m128i newline = _mm_set1_epi8('\n');
    while (end - p >= 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const auto line_ends =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, newline)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), block);
        if (line_ends == 0) {
            p += 16;
            out += 16;
            continue;
        }
        const int at = __builtin_ctz(line_ends);
        out += at;
        *out++ = '\r';
        *out++ = '\n';
        p += at + 1;
    }
#endif
    for (; p != end; ++p) {
        if (*p == '\n')
            *out++ = '\r';
        *out++ = *p;
    }
    return out;
}

// Opens the output relative to its report folder (diagnostics/report_folders.h), or by its path
// while no report root is added (AT_FDCWD).
int open_retrying(const OutputPlace& place, int flags) {
    int fd;
    do {
        fd = ::openat(place.folder, place.name, flags, 0666);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// Creates the output as a new file; fails with EEXIST when anything has its name.
int create_new(const OutputPlace& place) {
    return open_retrying(place, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC);
}

// What stands at the output's name now; the name itself, never what a link there points to.
FolderEntry entry_at(const OutputPlace& place) {
    struct stat info {};
    if (::fstatat(place.folder, place.name, &info, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? FolderEntry::none : FolderEntry::other;
    return S_ISREG(info.st_mode) ? FolderEntry::regular_file : FolderEntry::other;
}

// Creates the output as a new file in place of what `entry` says stands at its name: nothing, or a
// regular file, which is removed first. Fails with EEXIST where something else stands there, where
// the file cannot be removed (its folder does not allow it), or where the name was taken again.
int create_in_place_of(const OutputPlace& place, FolderEntry entry) {
    if (entry == FolderEntry::other ||
        (entry == FolderEntry::regular_file && ::unlinkat(place.folder, place.name, 0) != 0 &&
         errno != ENOENT)) {
        errno = EEXIST;
        return -1;
    }
    return create_new(place);
}

} // namespace

CrlfFileBuf::CrlfFileBuf() : buffer_(new char[buffer_size]) {
    setp(nullptr, nullptr);
}

CrlfFileBuf::~CrlfFileBuf() {
    if (is_open())
        close();
}

bool CrlfFileBuf::open(const OutputPath& output, OpenMode mode) {
    if (is_open())
        return false;
    open_error_ = 0;
    const OutputPlace place = output_place(output);
    if (place.folder == -1) {
        open_error_ = ENOENT;
        return false;
    }
    // A regular file at the name (a rerun's output) is removed and a new file created in its
    // place, never emptied: ext4 writes out a file that was emptied and written again when it is
    // closed (so that it does not read empty after a crash), and emptying it once more waits for
    // that write, which made the third and later runs on a report root several times as slow as
    // the first. Another name of the old file (a hard link) keeps the old contents.
    // What stands at the name comes from the folder's listing, read once (a page of a fresh tree
    // is then created at one system call, a rerun's page replaced at two); for an output outside
    // the tree, from a look of its own once this stream has met an existing name. The listing may
    // be out of date: where the create meets a name taken, the name is looked at and the create
    // tried once more. Anything else (a link, a FIFO, a device, a file that cannot be removed)
    // takes the checked open below.
    if (mode == OpenMode::truncate) {
        FolderEntry entry = listed_entry(output);
        bool looked = false;
        if (entry == FolderEntry::unknown) {
            looked = paths_exist_;
            entry = looked ? entry_at(place) : FolderEntry::none;
        }
        int fd = create_in_place_of(place, entry);
        if (fd < 0 && errno == EEXIST && !looked) {
            paths_exist_ = true;
            fd = create_in_place_of(place, entry_at(place));
        }
        if (fd >= 0) {
            take(fd);
            return true;
        }
        if (errno != EEXIST) {
            open_error_ = errno;
            return false;
        }
    }
    // An existing path that is neither a regular file nor a character device (a FIFO, a socket, a
    // block device) is refused: opening a FIFO without a reader would block for ever. The open
    // itself does not block (O_NONBLOCK). O_TRUNC empties only a regular file (the kernel ignores
    // it for FIFOs and devices), so nothing else is emptied before the check. Character devices
    // such as /dev/null stay usable as sinks. A symbolic link is never followed (O_NOFOLLOW): one
    // planted in place of an output would have the run write, empty or create a file wherever it
    // points.
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW;
    flags |= mode == OpenMode::append ? O_APPEND : O_TRUNC;
    const int fd = open_retrying(place, flags);
    if (fd < 0) {
        open_error_ = errno;
        return false;
    }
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
    take(fd);
    return true;
}

void CrlfFileBuf::take(int fd) {
    fd_ = fd;
    failed_ = false;
    setp(buffer_.get(), buffer_.get() + buffer_size);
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
    const char* const begin = pbase();
    const char* const end = pptr();
    if (begin == end)
        return !failed_;
    // The translation buffer holds a full put area of line ends (twice its size), so the block
    // copy's stores stay inside it; it is made at the first write-out (many streams are opened and
    // never written).
    if (!translated_)
        translated_.reset(new char[2 * buffer_size]);
    char* const start = translated_.get();
    char* const stop = copy_with_crlf(begin, end, start);
    setp(buffer_.get(), buffer_.get() + buffer_size);
    if (!write_all(start, static_cast<std::size_t>(stop - start)))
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
    return open(OutputPath(no_report_folder, path), mode);
}

bool OutputFile::open(const OutputPath& output, OpenMode mode) {
    if (!buf_.open(output, mode)) {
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

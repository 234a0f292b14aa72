#include "xml/xml_input_stream.h"

#include "diagnostics/program_state.h"

#include <sys/stat.h>

namespace qv {

namespace {

// Reports are read in slices of this size; an even size keeps units from straddling slices except
// after an odd read, which `refill` handles by carrying the odd byte over. A report is not read
// whole: that would add its size to the peak memory, for no gain in speed.
constexpr std::size_t buffer_size = 1 << 20;

std::string memory_report_path;
const std::string* memory_report_bytes = nullptr;

// A stream over the served bytes. An empty report is served as one odd byte, which the reading
// drops just as it drops the odd last byte of a file.
std::FILE* open_memory_report(long long& size) {
    static char odd_byte = 0;
    size = static_cast<long long>(memory_report_bytes->size());
    if (size == 0)
        return fmemopen(&odd_byte, 1, "rb");
    return fmemopen(const_cast<char*>(memory_report_bytes->data()), memory_report_bytes->size(),
                    "rb");
}

/// The size of a regular file, or -1 when the path names no regular file.
long long regular_file_size(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return -1;
    return static_cast<long long>(info.st_size);
}

/// A small report gets a buffer of its own size (rounded up to even), so opening many small reports
/// does not allocate and clear a whole slice each time; a larger one is read in full slices.
std::size_t buffer_size_for(long long file_size) {
    const std::size_t wanted = (static_cast<std::size_t>(file_size) + 16) & ~std::size_t{1};
    return wanted < buffer_size ? wanted : buffer_size;
}

} // namespace

XmlInputStream::~XmlInputStream() {
    if (file_ != nullptr)
        std::fclose(file_);
}

bool XmlInputStream::refill() {
    // Keep a byte left over from an odd-sized read at the front of the buffer.
    std::size_t kept = end_ - pos_;
    if (kept > 0)
        buffer_[0] = buffer_[pos_];
    pos_ = 0;
    end_ = kept;
    while (end_ < 2) {
        std::size_t got = std::fread(buffer_.data() + end_, 1, buffer_.size() - end_, file_);
        if (got == 0)
            return false;
        end_ += got;
    }
    return true;
}

bool XmlInputStream::next_unit(std::uint16_t& unit) {
    if (source_done_ || file_ == nullptr || fail_)
        return false;
    if (end_ - pos_ < 2 && !refill()) {
        source_done_ = true; // an odd last byte is dropped here
        return false;
    }
    unit = static_cast<std::uint16_t>(buffer_[pos_] | (buffer_[pos_ + 1] << 8));
    pos_ += 2;
    if (unit == 0xFFFF) {
        source_done_ = true;
        return false;
    }
    return true;
}

bool XmlInputStream::get_slow(std::uint16_t& unit) {
    if (has_pending_) {
        has_pending_ = false;
        unit = last_ = pending_;
        return true;
    }
    if (!next_unit(unit)) {
        eof_ = fail_ = true;
        return false;
    }
    last_ = unit;
    return true;
}

bool XmlInputStream::peek_slow(std::uint16_t& unit) {
    if (!has_pending_) {
        if (!next_unit(pending_)) {
            eof_ = fail_ = true;
            return false;
        }
        has_pending_ = true;
    }
    unit = pending_;
    return true;
}

void XmlInputStream::unget() {
    pending_ = last_;
    has_pending_ = true;
}

bool open_xml_input(XmlInputStream& stream, const std::string& path) {
    if (stream.file_ != nullptr)
        return false;
    long long size = -1;
    std::FILE* file = nullptr;
    if (memory_report_bytes != nullptr && path == memory_report_path) {
        file = open_memory_report(size);
    } else {
        size = regular_file_size(path);
        file = size >= 0 ? std::fopen(path.c_str(), "rb") : nullptr;
    }
    if (file == nullptr) {
        stream.fail_ = true;
        return false;
    }
    stream.file_ = file;
    stream.buffer_.resize(buffer_size_for(size));
    stream.pos_ = stream.end_ = 0;
    stream.source_done_ = false;
    stream.has_pending_ = false;
    return true;
}

void serve_report_from_memory(const std::string& path, const std::string* bytes) {
    memory_report_path = path;
    memory_report_bytes = bytes;
}

namespace {
// The reset of this file's program-wide values (no report served from memory), run by
// `reset_program_state`.
void stop_serving_from_memory() {
    serve_report_from_memory(std::string(), nullptr);
}
[[maybe_unused]] const bool state_reset_registered =
    register_state_reset(StateLayer::xml, stop_serving_from_memory);
} // namespace

bool close_xml_input(XmlInputStream& stream) {
    if (stream.file_ == nullptr)
        return false;
    stream.eof_ = stream.fail_ = false;
    stream.has_pending_ = false;
    stream.pos_ = stream.end_ = 0;
    int status = std::fclose(stream.file_);
    stream.file_ = nullptr;
    if (status != 0)
        stream.fail_ = true;
    std::vector<unsigned char>().swap(stream.buffer_);
    return true;
}

} // namespace qv

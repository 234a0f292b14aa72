#pragma once
/// \file
/// `XmlInputStream`: one design report opened for reading as 16-bit little-endian code units.
///
/// Contract:
/// - Every two consecutive bytes of the file form one unit, the first byte being the low half. A
///   last single byte of a file of odd length is ignored. No byte-order mark is recognised: the
///   bytes FF FE give the ordinary unit 0xFEFF.
/// - The unit 0xFFFF is never delivered: where it stands the input ends, as at the end of the file.
/// - `get` takes the next unit, `peek` looks at it, `unget` returns the unit just taken (at most
///   once in a row, right after a `get`). The first read that finds no further unit sets the
///   end-of-file state, which is also a fail state; both stay until `clear` or `close_xml_input`.
///   A stream in a fail state yields no unit.
/// - The file is read through a large buffer, never unit by unit from the system; scanners may
///   look at the units waiting there in place (`waiting_bytes`) and pass over them in bulk
///   (`pass_units`), reading unit by unit only where a token runs past the buffer's end.
/// - Only a regular file can be opened: a folder, a device or a missing path cannot.
/// - A stream is created unopened, owned by one caller and not copied; destroying it closes a file
///   that is still open, silently.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace qv {

class XmlInputStream {
  public:
    XmlInputStream() = default;
    ~XmlInputStream();
    XmlInputStream(const XmlInputStream&) = delete;
    XmlInputStream& operator=(const XmlInputStream&) = delete;

    /// Takes the next unit; false (end-of-file state set) when there is none.
    bool get(std::uint16_t& unit) {
        // The common case, a whole unit waiting in the buffer, is decoded here; the rest (put-back
        // unit, refill, end of input, 0xFFFF) in `get_slow`.
        if (!has_pending_ && end_ - pos_ >= 2 && !source_done_ && !fail_ && file_ != nullptr) {
            const std::uint16_t next =
                static_cast<std::uint16_t>(buffer_[pos_] | (buffer_[pos_ + 1] << 8));
            if (next != 0xFFFF) {
                pos_ += 2;
                unit = last_ = next;
                return true;
            }
        }
        return get_slow(unit);
    }
    /// The next unit without taking it; false (end-of-file state set) when there is none.
    bool peek(std::uint16_t& unit) {
        if (has_pending_) {
            unit = pending_;
            return true;
        }
        // A unit waiting in the buffer is looked at where it stands, so the reading after the
        // peek goes on in place.
        if (end_ - pos_ >= 2 && !source_done_ && !fail_ && file_ != nullptr) {
            const std::uint16_t next =
                static_cast<std::uint16_t>(buffer_[pos_] | (buffer_[pos_ + 1] << 8));
            if (next != 0xFFFF) {
                unit = next;
                return true;
            }
        }
        return peek_slow(unit);
    }
    /// Takes, in one go, the units waiting in the buffer while each is ASCII (below 0x80) and
    /// `keep(ch)` holds, appending them to `out` when it is not null; returns how many it took. It
    /// stops before the first other unit, at the end of what the buffer holds, and takes nothing
    /// while a unit is put back or the stream is in a fail state. The effect is that of taking the
    /// same units one by one with `get` (`unget` then returns the last of them), so a caller goes
    /// on with `get` where it stopped.
    template <class Keep> std::size_t take_ascii_while(std::string* out, Keep keep) {
        if (has_pending_ || source_done_ || fail_ || file_ == nullptr)
            return 0;
        const unsigned char* const start = buffer_.data() + pos_;
        const unsigned char* const limit = start + ((end_ - pos_) & ~static_cast<std::size_t>(1));
        const unsigned char* p = start;
        while (p != limit && p[1] == 0 && p[0] < 0x80 && keep(static_cast<char>(p[0])))
            p += 2;
        const std::size_t taken = static_cast<std::size_t>(p - start) / 2;
        if (taken == 0)
            return 0;
        if (out != nullptr) {
            // Narrowed through a small buffer, so the text is appended without being zero-filled
            // first.
            char chunk[256];
            std::size_t held = 0;
            for (const unsigned char* q = start; q != p; q += 2) {
                chunk[held++] = static_cast<char>(*q);
                if (held == sizeof chunk) {
                    out->append(chunk, held);
                    held = 0;
                }
            }
            out->append(chunk, held);
        }
        pos_ += 2 * taken;
        last_ = p[-2];
        return taken;
    }
    /// Passes over the units waiting in the buffer up to the next unit `target` (an ASCII
    /// character), which stays unread; returns how many it passed. It stops there, before a unit
    /// 0xFFFF, or at the end of what the buffer holds, and passes nothing while a unit is put back
    /// or the stream is in a fail state. The effect is that of taking the same units with `get`.
    std::size_t skip_to_unit(char target) {
        if (has_pending_ || source_done_ || fail_ || file_ == nullptr)
            return 0;
        const unsigned char* const start = buffer_.data() + pos_;
        const unsigned char* const limit = start + ((end_ - pos_) & ~static_cast<std::size_t>(1));
        const unsigned char* p = start;
        while (p != limit) {
            const void* hit = std::memchr(p, static_cast<unsigned char>(target),
                                          static_cast<std::size_t>(limit - p));
            if (hit == nullptr) {
                p = limit;
                break;
            }
            const unsigned char* byte = static_cast<const unsigned char*>(hit);
            if ((byte - start) % 2 == 0 && byte[1] == 0) {
                p = byte; // the unit itself
                break;
            }
            p = byte + 1; // the byte belongs to another unit: search on
        }
        p = start + (static_cast<std::size_t>(p - start) & ~static_cast<std::size_t>(1));
        // A unit 0xFFFF ends the input: stop in front of the first one.
        for (const unsigned char* q = start; q < p;) {
            const void* hit = std::memchr(q, 0xFF, static_cast<std::size_t>(p - q));
            if (hit == nullptr)
                break;
            const unsigned char* unit =
                start + (static_cast<std::size_t>(static_cast<const unsigned char*>(hit) - start) &
                         ~static_cast<std::size_t>(1));
            if (unit[0] == 0xFF && unit[1] == 0xFF) {
                p = unit;
                break;
            }
            q = static_cast<const unsigned char*>(hit) + 1;
        }
        const std::size_t passed = static_cast<std::size_t>(p - start) / 2;
        if (passed == 0)
            return 0;
        pos_ += 2 * passed;
        last_ = static_cast<std::uint16_t>(p[-2] | (p[-1] << 8));
        return passed;
    }
    /// The units waiting in the buffer as raw little-endian bytes (an even count), for scanners
    /// that look at them in place; none while a unit is put back or the stream is in a fail or
    /// end state. The bytes may hold a unit 0xFFFF, where the input ends: a scanner takes only
    /// units it recognises and stops before any other.
    std::pair<const unsigned char*, std::size_t> waiting_bytes() const {
        if (has_pending_ || source_done_ || fail_ || file_ == nullptr)
            return {nullptr, 0};
        return {buffer_.data() + pos_, (end_ - pos_) & ~static_cast<std::size_t>(1)};
    }
    /// Passes over `units` (at least one) of the units `waiting_bytes` showed, none of them
    /// 0xFFFF, with the effect of taking them one by one with `get`.
    void pass_units(std::size_t units) {
        pos_ += 2 * units;
        last_ = static_cast<std::uint16_t>(buffer_[pos_ - 2] | (buffer_[pos_ - 1] << 8));
    }
    /// Returns the unit just taken by `get` to the input.
    void unget();
    /// True once a read has met the end of the input.
    bool eof() const { return eof_; }
    /// True after a failed open or close, and once the end of the input was met.
    bool fail() const { return fail_; }
    /// True while a file is open.
    bool is_open() const { return file_ != nullptr; }
    /// Clears the end-of-file and fail states (a stream reused for the next file clears them
    /// before it opens it). Position and file are unchanged.
    void clear() { eof_ = fail_ = false; }

  private:
    friend bool open_xml_input(XmlInputStream& stream, const std::string& path);
    friend bool close_xml_input(XmlInputStream& stream);

    bool get_slow(std::uint16_t& unit);
    bool peek_slow(std::uint16_t& unit);
    bool next_unit(std::uint16_t& unit); // decodes one unit from the buffer, refilling it
    bool refill();

    std::FILE* file_ = nullptr;
    std::vector<unsigned char> buffer_;
    std::size_t pos_ = 0;      // next unread byte in buffer_
    std::size_t end_ = 0;      // bytes held in buffer_
    bool source_done_ = false; // the file has no more bytes, or a unit 0xFFFF was met
    bool eof_ = false;
    bool fail_ = false;
    bool has_pending_ = false; // one unit of look-ahead or put-back
    std::uint16_t pending_ = 0;
    std::uint16_t last_ = 0; // the unit last taken by get, for unget
};

/// Serves one report from memory instead of the file system: while set, opening exactly `path`
/// reads the bytes of `*bytes` (which must stay unchanged and alive while a stream reads them) as
/// if they were that file's. A null `bytes` ends it. For harnesses that run the readers on many
/// reports in a row (the fuzz targets) without writing each to disk.
void serve_report_from_memory(const std::string& path, const std::string* bytes);

/// Opens the file at `path` for reading. False with no effect when the stream is already open;
/// false with the fail state set when the file cannot be opened (missing, not a regular file,
/// unreadable); true when it is open. Does not clear a state left from an earlier use. Reports
/// nothing.
bool open_xml_input(XmlInputStream& stream, const std::string& path);

/// False when the stream is not open. Otherwise clears the stream's state, closes the file (a
/// failing close sets the fail state) and returns true: the file is no longer open. Reports
/// nothing.
bool close_xml_input(XmlInputStream& stream);

} // namespace qv

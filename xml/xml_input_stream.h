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
///   once in a row, right after a `get` that took one). The first read that finds no further unit
///   sets the end-of-file state, which is also a fail state; both stay until `clear` or
///   `close_xml_input`. A stream in a fail state yields no unit.
/// - The file is read through a large buffer, never unit by unit from the system. Each refill of
///   the buffer is narrowed in one pass into a parallel run of characters, one per unit: a unit
///   below 0x80 as that character, any other unit as the mark `wide_mark`. Scanners look at the
///   waiting units there in place (`waiting_chars`) and pass over them in bulk
///   (`pass_units`), reading unit by unit only where a token runs past the buffer's end.
/// - Only a regular file can be opened: a folder, a device or a missing path cannot.
/// - A stream is created unopened, owned by one caller and not copied; destroying it closes a file
///   that is still open, silently.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qv {

class XmlInputStream {
  public:
    XmlInputStream() = default;
    ~XmlInputStream();
    XmlInputStream(const XmlInputStream&) = delete;
    XmlInputStream& operator=(const XmlInputStream&) = delete;

    /// The character that stands in `waiting_chars` for a unit of 0x80 or more.
    static constexpr char wide_mark = static_cast<char>(0x80);

    /// Takes the next unit; false (end-of-file state set) when there is none.
    bool get(std::uint16_t& unit) {
        // The common case, a unit waiting in the buffer, is taken here; refill and end of input in
        // `get_slow`. Units past a 0xFFFF never wait, nor do any in a fail state.
        if (pos_ < end_) {
            unit = unit_at(pos_++);
            return true;
        }
        return get_slow(unit);
    }
    /// The next unit without taking it; false (end-of-file state set) when there is none.
    bool peek(std::uint16_t& unit) {
        if (pos_ < end_) {
            unit = unit_at(pos_);
            return true;
        }
        return peek_slow(unit);
    }
    /// How many characters may be read past the wide mark that follows the waiting characters.
    static constexpr std::size_t scan_pad = 16;

    /// The units waiting in the buffer as characters, one per unit (a wide unit as `wide_mark`).
    /// Only units before the end of the input wait: a scanner may take any of them. When there are
    /// any, a `wide_mark` stands right after the last of them (at `data()[size()]`), so a scan
    /// that stops at wide units needs no bound, and `scan_pad` more characters may be read behind
    /// it (to look at several at a time). The view holds until the next read from the stream.
    std::string_view waiting_chars() const { return {narrow_.data() + pos_, end_ - pos_}; }
    /// The unit that `waiting_chars()[index]` stands for (index below its size).
    std::uint16_t waiting_unit(std::size_t index) const { return unit_at(pos_ + index); }
    /// Passes over the first `units` of the units `waiting_chars` showed, with the effect of
    /// taking them one by one with `get`.
    void pass_units(std::size_t units) { pos_ += units; }
    /// Returns the unit just taken by `get` (or the last unit passed over) to the input.
    void unget() {
        // The unit taken is always the one before the read position: a refill happens before a
        // unit is taken, never between the taking and the putting back.
        if (pos_ > 0)
            --pos_;
    }
    /// True once a read has met the end of the input.
    bool eof() const { return eof_; }
    /// True after a failed open or close, and once the end of the input was met.
    bool fail() const { return fail_; }
    /// True while a file is open.
    bool is_open() const { return file_ != nullptr; }
    /// The errno value of the last open that failed in the system's open (EMFILE when no more
    /// files can be opened); 0 when it failed otherwise (missing, not a regular file) or succeeded.
    int open_error() const { return open_error_; }
    /// Clears the end-of-file and fail states (a stream reused for the next file clears them
    /// before it opens it). Position and file are unchanged.
    void clear() { eof_ = fail_ = false; }

  private:
    friend bool open_xml_input(XmlInputStream& stream, const std::string& path);
    friend bool close_xml_input(XmlInputStream& stream);

    std::uint16_t unit_at(std::size_t index) const {
        return static_cast<std::uint16_t>(buffer_[2 * index] | (buffer_[2 * index + 1] << 8));
    }
    bool get_slow(std::uint16_t& unit);
    bool peek_slow(std::uint16_t& unit);
    bool fill_waiting(); // refills the buffer when no unit waits; false at the end of the input
    bool refill();
    void narrow_units(std::size_t units);

    std::FILE* file_ = nullptr;
    std::vector<unsigned char> buffer_; // the bytes read, units at even offsets
    std::vector<char> narrow_;          // one character per unit of buffer_
    std::size_t bytes_ = 0;             // bytes held in buffer_
    std::size_t pos_ = 0;               // next unread unit
    std::size_t end_ = 0; // units that may be taken: up to the first 0xFFFF or the last whole unit
    bool stops_at_end_ = false; // a unit 0xFFFF stands at end_: the input ends there
    bool source_done_ = false;  // the file has no more bytes, or a unit 0xFFFF was met
    bool eof_ = false;
    bool fail_ = false;
    int open_error_ = 0;
};

/// Reads reports in slices of `bytes` (even, at least 2) instead of the usual size; 0 gives the
/// usual size back. For tests and fuzz targets that make tokens run past the end of a slice. Set
/// it before any reading starts.
void set_xml_input_slice_bytes(std::size_t bytes);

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

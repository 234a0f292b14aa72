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
/// - The file is read through a large buffer, never unit by unit from the system.
/// - Only a regular file can be opened: a folder, a device or a missing path cannot.
/// - A stream is created unopened, owned by one caller and not copied; destroying it closes a file
///   that is still open, silently.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace qv {

class XmlInputStream {
public:
    XmlInputStream() = default;
    ~XmlInputStream();
    XmlInputStream(const XmlInputStream&) = delete;
    XmlInputStream& operator=(const XmlInputStream&) = delete;

    /// Takes the next unit; false (end-of-file state set) when there is none.
    bool get(std::uint16_t& unit);
    /// The next unit without taking it; false (end-of-file state set) when there is none.
    bool peek(std::uint16_t& unit);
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

    bool next_unit(std::uint16_t& unit); // decodes one unit from the buffer, refilling it
    bool refill();

    std::FILE* file_ = nullptr;
    std::vector<unsigned char> buffer_;
    std::size_t pos_ = 0;        // next unread byte in buffer_
    std::size_t end_ = 0;        // bytes held in buffer_
    bool source_done_ = false;   // the file has no more bytes, or a unit 0xFFFF was met
    bool eof_ = false;
    bool fail_ = false;
    bool has_pending_ = false;   // one unit of look-ahead or put-back
    std::uint16_t pending_ = 0;
    std::uint16_t last_ = 0;     // the unit last taken by get, for unget
};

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

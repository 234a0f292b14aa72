#pragma once
/// \file
/// Builds design-report fixtures: readable UTF-8 text turned into the UTF-16LE bytes the scanner
/// reads. Characters beyond U+FFFF become surrogate pairs. `utf16_units` gives raw units for what
/// UTF-8 cannot spell (lone surrogates, 0xFFFF, a byte-swapped mark); byte strings concatenate.
///
///   write_utf16_file(folder / "a.xml", "<File><Name>Caf\u00e9</Name></File>");
///   std::string bytes = utf16le("<a>") + utf16_units({0xD800}) + utf16le("</a>");

#include <cstdint>
#include <string>
#include <vector>

namespace qv::test {

struct Utf16Options {
    bool bom = false;               ///< begin with the bytes FF FE
    bool odd_trailing_byte = false; ///< end with one extra byte (the scanner ignores it)
    char trailing_byte = 'x';       ///< the extra byte's value
};

/// The UTF-16LE bytes of a UTF-8 text. Invalid UTF-8 bytes become U+FFFD.
std::string utf16le(const std::string& utf8, const Utf16Options& options = {});

/// The little-endian bytes of the given 16-bit units, taken as they are.
std::string utf16_units(const std::vector<std::uint16_t>& units);

/// Writes `utf16le(utf8, options)` to `path` (the folder must exist); false when it cannot.
bool write_utf16_file(const std::string& path, const std::string& utf8,
                      const Utf16Options& options = {});

/// Writes raw bytes to `path`; false when it cannot.
bool write_bytes_file(const std::string& path, const std::string& bytes);

} // namespace qv::test

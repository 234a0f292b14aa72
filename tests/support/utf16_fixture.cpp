/*
 * Turns readable UTF-8 text into the UTF-16LE bytes of report fixtures and writes byte strings to
 * files. utf16le walks the input one UTF-8 sequence at a time: sequence_length reads the lead
 * byte, the loop folds in the continuation bytes, and put_code_point emits one unit or a surrogate
 * pair through put_unit. write_utf16_file is utf16le followed by write_bytes_file.
 */
#include "tests/support/utf16_fixture.h"

#include <fstream>

namespace qv::test {

namespace {

// Low byte first, and only the low 16 bits are kept: 0x00E9 gives the bytes E9 00.
void put_unit(std::string& out, std::uint32_t unit) {
    out += static_cast<char>(unit & 0xFF);
    out += static_cast<char>((unit >> 8) & 0xFF);
}

void put_code_point(std::string& out, std::uint32_t cp) {
    // Beyond U+FFFF the offset from 0x10000 splits into 10-bit halves: U+1F600 leaves 0xF600,
    // giving 0xD83D then 0xDE00.
    if (cp >= 0x10000) {
        cp -= 0x10000;
        put_unit(out, 0xD800 + (cp >> 10));
        put_unit(out, 0xDC00 + (cp & 0x3FF));
    } else {
        put_unit(out, cp);
    }
}

// Length of the UTF-8 sequence a lead byte opens, with the lead's payload; 0 for a bad lead.
int sequence_length(unsigned char lead, std::uint32_t& cp) {
    if (lead < 0x80) {
        cp = lead;
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        cp = lead & 0x1F;
        return 2;
    }
    if ((lead & 0xF0) == 0xE0) {
        cp = lead & 0x0F;
        return 3;
    }
    if ((lead & 0xF8) == 0xF0) {
        cp = lead & 0x07;
        return 4;
    }
    return 0;
}

} // namespace

std::string utf16le(const std::string& utf8, const Utf16Options& options) {
    std::string out;
    // Two bytes per input byte is enough, since a unit or pair never needs more bytes than its
    // UTF-8 form. The 3 covers the mark and the trailing byte.
    out.reserve(utf8.size() * 2 + 3);
    if (options.bom)
        out += "\xFF\xFE";
    std::size_t i = 0;
    while (i < utf8.size()) {
        std::uint32_t cp = 0;
        int length = sequence_length(static_cast<unsigned char>(utf8[i]), cp);
        // A sequence cut short by the end of the input counts as invalid.
        bool valid = length > 0 && i + length <= utf8.size();
        for (int k = 1; valid && k < length; ++k) {
            unsigned char next = static_cast<unsigned char>(utf8[i + k]);
            if ((next & 0xC0) != 0x80)
                valid = false;
            else
                cp = (cp << 6) | (next & 0x3F);
        }
        // An invalid sequence costs only its first byte, so the bytes after it are read again as
        // leads: "\xC3A" gives U+FFFD then 'A'.
        if (!valid) {
            put_unit(out, 0xFFFD);
            ++i;
            continue;
        }
        put_code_point(out, cp);
        i += length;
    }
    if (options.odd_trailing_byte)
        out += options.trailing_byte;
    return out;
}

std::string utf16_units(const std::vector<std::uint16_t>& units) {
    std::string out;
    for (std::uint16_t unit : units)
        put_unit(out, unit);
    return out;
}

bool write_bytes_file(const std::string& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file)
        return false;
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    // Checked after close, so a write that fails only when flushed still gives false.
    return !file.fail();
}

bool write_utf16_file(const std::string& path, const std::string& utf8,
                      const Utf16Options& options) {
    return write_bytes_file(path, utf16le(utf8, options));
}

} // namespace qv::test

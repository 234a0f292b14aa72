/*
 * Turns raw project text into XML character data in a single left-to-right scan. Each byte is
 * copied, replaced by a predefined or decimal reference, or dropped. Each "&" is first offered to
 * take_reference, which takes a whole well-formed reference or nothing, so no byte is looked at
 * twice.
 */
#include "xmlout/xml_text.h"

#include "xml/entities.h"

#include <cstddef>

namespace qv {
namespace {

// Unicode code points of the Windows-1252 bytes 128-159; the five bytes without a character keep
// their own value (C1 controls, which XML 1.0 allows as characters).
constexpr int windows_1252_high[32] = {
    8364, 129,  8218, 402,  8222, 8230, 8224, 8225, 710, 8240, 352, 8249, 338, 141, 381, 143,
    144,  8216, 8217, 8220, 8221, 8226, 8211, 8212, 732, 8482, 353, 8250, 339, 157, 382, 376,
};

// Written in place of a numeric reference whose value XML cannot hold.
constexpr int replacement_character = 0xFFFD;

// The XML 1.0 Char ranges: surrogates D800-DFFF and the values FFFE and FFFF fall outside them.
bool is_xml_char(long code) {
    return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
           (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

bool is_ascii_letter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool is_ascii_digit(char c) {
    return c >= '0' && c <= '9';
}
bool is_hex_digit(char c) {
    return is_ascii_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
int hex_value(char c) {
    if (is_ascii_digit(c))
        return c - '0';
    // Only reached after is_hex_digit, so c is a-f or A-F here; for example, 'c' gives 2 + 10 =
    // 12.
    return (c >= 'a' ? c - 'a' : c - 'A') + 10;
}

void append_code_point(std::string& out, long code) {
    out += "&#";
    out += std::to_string(code);
    out += ';';
}

bool is_xml_entity_name(const std::string& name) {
    return name == "amp" || name == "lt" || name == "gt" || name == "quot" || name == "apos";
}

// A reference that begins with the "&" at `text[at]`: writes its XML form to `out` and returns the
// number of bytes it covers, or 0 when no well-formed reference begins there.
std::size_t take_reference(const std::string& text, std::size_t at, std::string& out) {
    // These caps bound each lookahead after a stray "&", which keeps the whole pass linear.
    constexpr std::size_t longest_name = 16;
    constexpr std::size_t most_digits = 8;
    const std::size_t n = text.size();
    std::size_t i = at + 1;
    if (i < n && text[i] == '#') {
        ++i;
        const bool hex = i < n && (text[i] == 'x' || text[i] == 'X');
        if (hex)
            ++i;
        const std::size_t first_digit = i;
        long code = 0;
        // A ninth digit ends the loop at a non-";", so "&#123456789;" is rejected and its "&"
        // becomes "&amp;".
        while (i < n && (hex ? is_hex_digit(text[i]) : is_ascii_digit(text[i])) &&
               i - first_digit < most_digits) {
            code = code * (hex ? 16 : 10) + (hex ? hex_value(text[i]) : text[i] - '0');
            ++i;
        }
        // "&#;", "&#x;" and a reference cut off at the end of the text are all rejected here.
        if (i == first_digit || i >= n || text[i] != ';')
            return 0;
        // An allowed value keeps its own spelling, hex or decimal; "&#xD800;" (a surrogate)
        // becomes "&#65533;".
        if (is_xml_char(code))
            out.append(text, at, i + 1 - at);
        else
            append_code_point(out, replacement_character);
        return i + 1 - at;
    }
    if (i >= n || !is_ascii_letter(text[i]))
        return 0;
    const std::size_t first = i;
    // A name is a letter followed by letters or digits. One longer than 16 stops at a non-";" and
    // is rejected.
    while (i < n && (is_ascii_letter(text[i]) || is_ascii_digit(text[i])) &&
           i - first < longest_name)
        ++i;
    if (i >= n || text[i] != ';')
        return 0;
    const std::string name = text.substr(first, i - first);
    if (is_xml_entity_name(name)) {
        out.append(text, at, i + 1 - at);
        return i + 1 - at;
    }
    const int code = html_entity_code_point(name);
    // An unknown name returns 0, so the caller writes its "&" as "&amp;".
    if (code < 0)
        return 0;
    append_code_point(out, code);
    return i + 1 - at;
}

} // namespace

void add_element_line(std::string& text, const char* tag, const std::string& value) {
    text += '<';
    text += tag;
    text += '>';
    text += value;
    text += "</";
    text += tag;
    text += ">\n";
}

std::string escape_apos(const std::string& text) {
    return escape_entities(text, EntitySet::apostrophe);
}

std::string xml_text(const std::string& text) {
    std::string out;
    // Plain ASCII maps one to one, so the input size is a fitting first capacity.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '&') {
            // On success the whole reference is already in out, and i jumps past it, skipping the
            // ++i below.
            if (const std::size_t length = take_reference(text, i, out); length > 0) {
                i += length;
                continue;
            }
            out += "&amp;";
        } else if (c == '<') {
            out += "&lt;";
        } else if (c == '>') {
            out += "&gt;";
        } else if (c == '"') {
            out += "&quot;";
        } else if (c == '\'') {
            out += "&apos;";
        } else if (c == '\t' || c == '\n' || c == '\r' || c == 127) {
            // These are legal XML characters, but written as references they survive
            // attribute-value normalisation; "\n" becomes "&#10;".
            append_code_point(out, c);
        } else if (c < 32) {
            // Not a character XML 1.0 can hold in any form: dropped.
        } else if (c >= 128) {
            // Bytes 160-255 carry the same number in Windows-1252 and Unicode, so 0xA0 gives
            // "&#160;".
            append_code_point(out, c < 160 ? windows_1252_high[c - 128] : c);
        } else {
            out += static_cast<char>(c);
        }
        ++i;
    }
    return out;
}

} // namespace qv

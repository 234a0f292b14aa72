/*
 * Builds a 256-entry table at compile time that gives the HTML text of each byte value, then
 * encodes a string by appending each byte's entry. html_encode_keeping_references first checks, at
 * each '&', whether a numeric reference or one of four named entities starts there; if so it
 * copies that reference unchanged, and otherwise it falls back to the table. Entries point into
 * string literals and constant arrays, so they stay valid for the whole run.
 */
#include "diagnostics/html_encode.h"

namespace qv {
namespace {

// Single-character texts for the printable ASCII bytes that stay themselves.
// clang-format off
constexpr char ascii_chars[] =
    " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~";

// Bytes 128-159: Windows-1252 characters; bytes without a character are "$" and their code.
constexpr std::string_view windows_1252_texts[32] = {
    "&euro;",  "$129",     "&sbquo;",  "&fnof;",   "&bdquo;", "&hellip;", "&dagger;", "&Dagger;",
    "&circ;",  "&permil;", "&Scaron;", "&lt;",     "&OElig;", "$141",     "Z",        "$143",
    "$144",    "&lsquo;",  "&rsquo;",  "&ldquo;",  "&rdquo;", "&bull;",   "&ndash;",  "&mdash;",
    "&tilde;", "&trade;",  "&scaron;", "&gt;",     "&oelig;", "$157",     "z",        "&Yuml;",
};

// Bytes 160-255: HTML 4.01 names of the ISO 8859-1 characters; the soft hyphen is "$173".
constexpr std::string_view latin_1_texts[96] = {
    "&nbsp;",   "&iexcl;",  "&cent;",   "&pound;",  "&curren;", "&yen;",    "&brvbar;", "&sect;",
    "&uml;",    "&copy;",   "&ordf;",   "&laquo;",  "&not;",    "$173",     "&reg;",    "&macr;",
    "&deg;",    "&plusmn;", "&sup2;",   "&sup3;",   "&acute;",  "&micro;",  "&para;",   "&middot;",
    "&cedil;",  "&sup1;",   "&ordm;",   "&raquo;",  "&frac14;", "&frac12;", "&frac34;", "&iquest;",
    "&Agrave;", "&Aacute;", "&Acirc;",  "&Atilde;", "&Auml;",   "&Aring;",  "&AElig;",  "&Ccedil;",
    "&Egrave;", "&Eacute;", "&Ecirc;",  "&Euml;",   "&Igrave;", "&Iacute;", "&Icirc;",  "&Iuml;",
    "&ETH;",    "&Ntilde;", "&Ograve;", "&Oacute;", "&Ocirc;",  "&Otilde;", "&Ouml;",   "&times;",
    "&Oslash;", "&Ugrave;", "&Uacute;", "&Ucirc;",  "&Uuml;",   "&Yacute;", "&THORN;",  "&szlig;",
    "&agrave;", "&aacute;", "&acirc;",  "&atilde;", "&auml;",   "&aring;",  "&aelig;",  "&ccedil;",
    "&egrave;", "&eacute;", "&ecirc;",  "&euml;",   "&igrave;", "&iacute;", "&icirc;",  "&iuml;",
    "&eth;",    "&ntilde;", "&ograve;", "&oacute;", "&ocirc;",  "&otilde;", "&ouml;",   "&divide;",
    "&oslash;", "&ugrave;", "&uacute;", "&ucirc;",  "&uuml;",   "&yacute;", "&thorn;",  "&yuml;",
};
// clang-format on

constexpr std::array<std::string_view, 256> build_html_char_table() {
    std::array<std::string_view, 256> table{};
    for (int byte = 0; byte < 256; ++byte) {
        std::string_view text;
        // Newline is tested before the control range, so it becomes a line break rather than a
        // blank.
        if (byte == '\n') {
            text = "<br/>\n";
        } else if (byte < 32 || byte == 127) {
            text = " ";
        } else if (byte == '"') {
            text = "&quot;";
        } else if (byte == '&') {
            text = "&amp;";
        } else if (byte == '<') {
            text = "&lt;";
        } else if (byte == '>') {
            text = "&gt;";
        } else if (byte < 127) {
            // ascii_chars starts at byte 32, so 'A' (65) takes the character at index 33.
            text = std::string_view(ascii_chars + (byte - 32), 1);
        } else if (byte < 160) {
            // Bytes 128-159 index windows_1252_texts from 0 and 160-255 index latin_1_texts from
            // 0, so byte 233 reads latin_1_texts[73].
            text = windows_1252_texts[byte - 128];
        } else {
            text = latin_1_texts[byte - 160];
        }
        table[byte] = text;
    }
    return table;
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

bool is_hex_digit(char c) {
    return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The length of the reference that starts at text[at] (an "&"): "&#" digits ";", "&#x" hex digits
// ";" (x in either case), or one of the four named ones; 0 when none starts there.
std::size_t reference_length(std::string_view text, std::size_t at) {
    const std::string_view rest = text.substr(at);
    // Only these four named entities are tried; any other name, such as "&nbsp;", is not kept, and
    // its '&' is encoded.
    for (const std::string_view named : {"&amp;", "&lt;", "&gt;", "&quot;"})
        if (rest.substr(0, named.size()) == named)
            return named.size();
    // Under four characters no numeric reference fits: the shortest is "&#", one digit and ";".
    if (rest.size() < 4 || rest[1] != '#')
        return 0;
    const bool hex = rest[2] == 'x' || rest[2] == 'X';
    std::size_t end = hex ? 3 : 2;
    const std::size_t digits_start = end;
    while (end < rest.size() && (hex ? is_hex_digit(rest[end]) : is_digit(rest[end])))
        ++end;
    // At least one digit and a ';' right after the digits are needed: "&#x;" and "&#12" give 0,
    // while "&#xE9;" gives 6.
    return end > digits_start && end < rest.size() && rest[end] == ';' ? end + 1 : 0;
}

} // namespace

// Made by the constexpr builder, so no table is built at start-up; extern in the header, so every
// file reads the same entries.
constexpr std::array<std::string_view, 256> html_char_table = build_html_char_table();

void html_encode(std::string& out, const std::string& in) {
    out.clear();
    for (char c : in) {
        // Casting through unsigned char keeps bytes 128-255 from becoming negative indices.
        out += html_char_table[static_cast<unsigned char>(c)];
    }
}

void html_encode_keeping_references(std::string& out, const std::string& in) {
    out.clear();
    for (std::size_t at = 0; at < in.size();) {
        // A kept reference is copied whole and skipped; otherwise a single byte is encoded, so
        // "&amp;x" stays as is while "&x" becomes "&amp;x".
        const std::size_t kept = in[at] == '&' ? reference_length(in, at) : 0;
        if (kept > 0) {
            out.append(in, at, kept);
            at += kept;
        } else {
            out += html_char_table[static_cast<unsigned char>(in[at++])];
        }
    }
}

} // namespace qv

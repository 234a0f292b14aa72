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
            text = std::string_view(ascii_chars + (byte - 32), 1);
        } else if (byte < 160) {
            text = windows_1252_texts[byte - 128];
        } else {
            text = latin_1_texts[byte - 160];
        }
        table[byte] = text;
    }
    return table;
}

} // namespace

constexpr std::array<std::string_view, 256> html_char_table = build_html_char_table();

void html_encode(std::string& out, const std::string& in) {
    out.clear();
    for (char c : in) {
        out += html_char_table[static_cast<unsigned char>(c)];
    }
}

} // namespace qv

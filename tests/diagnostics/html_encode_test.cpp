#include "diagnostics/html_encode.h"

#include <gtest/gtest.h>
#include <string>

namespace qv {
namespace {

// The text of every byte 0-255, row by row, eight bytes per row.
// clang-format off
const char* const expected_table[256] = {
    // 0-31: control bytes become a blank, the newline "<br/>" and a newline.
    " ", " ", " ", " ", " ", " ", " ", " ",
    " ", " ", "<br/>\n", " ", " ", " ", " ", " ",
    " ", " ", " ", " ", " ", " ", " ", " ",
    " ", " ", " ", " ", " ", " ", " ", " ",
    // 32-63
    " ", "!", "&quot;", "#", "$", "%", "&amp;", "'",
    "(", ")", "*", "+", ",", "-", ".", "/",
    "0", "1", "2", "3", "4", "5", "6", "7",
    "8", "9", ":", ";", "&lt;", "=", "&gt;", "?",
    // 64-95
    "@", "A", "B", "C", "D", "E", "F", "G",
    "H", "I", "J", "K", "L", "M", "N", "O",
    "P", "Q", "R", "S", "T", "U", "V", "W",
    "X", "Y", "Z", "[", "\\", "]", "^", "_",
    // 96-127
    "`", "a", "b", "c", "d", "e", "f", "g",
    "h", "i", "j", "k", "l", "m", "n", "o",
    "p", "q", "r", "s", "t", "u", "v", "w",
    "x", "y", "z", "{", "|", "}", "~", " ",
    // 128-159: Windows-1252
    "&euro;", "$129", "&sbquo;", "&fnof;", "&bdquo;", "&hellip;", "&dagger;", "&Dagger;",
    "&circ;", "&permil;", "&Scaron;", "&lt;", "&OElig;", "$141", "Z", "$143",
    "$144", "&lsquo;", "&rsquo;", "&ldquo;", "&rdquo;", "&bull;", "&ndash;", "&mdash;",
    "&tilde;", "&trade;", "&scaron;", "&gt;", "&oelig;", "$157", "z", "&Yuml;",
    // 160-191
    "&nbsp;", "&iexcl;", "&cent;", "&pound;", "&curren;", "&yen;", "&brvbar;", "&sect;",
    "&uml;", "&copy;", "&ordf;", "&laquo;", "&not;", "$173", "&reg;", "&macr;",
    "&deg;", "&plusmn;", "&sup2;", "&sup3;", "&acute;", "&micro;", "&para;", "&middot;",
    "&cedil;", "&sup1;", "&ordm;", "&raquo;", "&frac14;", "&frac12;", "&frac34;", "&iquest;",
    // 192-223
    "&Agrave;", "&Aacute;", "&Acirc;", "&Atilde;", "&Auml;", "&Aring;", "&AElig;", "&Ccedil;",
    "&Egrave;", "&Eacute;", "&Ecirc;", "&Euml;", "&Igrave;", "&Iacute;", "&Icirc;", "&Iuml;",
    "&ETH;", "&Ntilde;", "&Ograve;", "&Oacute;", "&Ocirc;", "&Otilde;", "&Ouml;", "&times;",
    "&Oslash;", "&Ugrave;", "&Uacute;", "&Ucirc;", "&Uuml;", "&Yacute;", "&THORN;", "&szlig;",
    // 224-255
    "&agrave;", "&aacute;", "&acirc;", "&atilde;", "&auml;", "&aring;", "&aelig;", "&ccedil;",
    "&egrave;", "&eacute;", "&ecirc;", "&euml;", "&igrave;", "&iacute;", "&icirc;", "&iuml;",
    "&eth;", "&ntilde;", "&ograve;", "&oacute;", "&ocirc;", "&otilde;", "&ouml;", "&divide;",
    "&oslash;", "&ugrave;", "&uacute;", "&ucirc;", "&uuml;", "&yacute;", "&thorn;", "&yuml;",
};
// clang-format on

TEST(HtmlEncode, EveryByteHasItsText) {
    for (int byte = 0; byte < 256; ++byte) {
        SCOPED_TRACE(byte);
        std::string out = "old";
        html_encode(out, std::string(1, static_cast<char>(byte)));
        EXPECT_EQ(out, expected_table[byte]);
        EXPECT_EQ(html_char_table[byte], expected_table[byte]);
    }
}

TEST(HtmlEncode, AllBytesInOneText) {
    std::string in;
    std::string expected;
    for (int byte = 255; byte >= 0; --byte) {
        in += static_cast<char>(byte);
        expected += expected_table[byte];
    }
    std::string out;
    html_encode(out, in);
    EXPECT_EQ(out, expected);
}

TEST(HtmlEncode, Examples) {
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"", ""},
        {"A&B", "A&amp;B"},
        {"x\ny", "x<br/>\ny"},
        {"a\tb", "a b"},
        {"It's", "It's"},
        {"&amp;", "&amp;amp;"},
        {"Caf\xE9 <b>", "Caf&eacute; &lt;b&gt;"},
    };
    for (const auto& c : cases) {
        std::string out = "previous content";
        html_encode(out, c.in);
        EXPECT_EQ(out, c.out) << c.in;
    }
}

} // namespace
} // namespace qv

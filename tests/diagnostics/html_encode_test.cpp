/*
 * These tests check html_encode and html_encode_keeping_references against a table of the expected
 * text for each of the 256 byte values and against sample texts. Each table entry is compared both
 * with html_encode on that byte alone and with the exposed html_char_table, so the function and
 * the table must agree. Every output string starts out non-empty, so each match also shows that
 * the output is replaced, not appended to. A small decoder, text_a_browser_shows, checks what the
 * kept references display and that no raw markup character gets through.
 */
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
    // Each byte is encoded alone into a string that already holds "old". The second check ties the
    // html_char_table entry for the byte to the same text.
    for (int byte = 0; byte < 256; ++byte) {
        SCOPED_TRACE(byte);
        std::string out = "old";
        html_encode(out, std::string(1, static_cast<char>(byte)));
        EXPECT_EQ(out, expected_table[byte]);
        EXPECT_EQ(html_char_table[byte], expected_table[byte]);
    }
}

// All 256 bytes, the zero byte included, go into one std::string. The expected text is the table
// entries joined in the same order, so any context carried between neighbouring bytes would show
// up as a mismatch.
TEST(HtmlEncode, AllBytesInOneText) {
    std::string in;
    std::string expected;
    // The bytes run from 255 down to 0, so each byte sits next to neighbours other than the ones
    // it has in table order.
    for (int byte = 255; byte >= 0; --byte) {
        in += static_cast<char>(byte);
        expected += expected_table[byte];
    }
    std::string out;
    html_encode(out, in);
    EXPECT_EQ(out, expected);
}

// Plain html_encode escapes every '&', even one that already starts a reference: "&amp;" becomes
// "&amp;amp;". A tab is written as a blank, like the other control bytes.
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

// The text a browser shows for a run of HTML text: references decoded (numeric ones, the four
// named ones and the one letter these cases need), every other character as it stands; "<markup>"
// when the text holds a tag or a quote a browser would take as markup.
std::string text_a_browser_shows(const std::string& html) {
    std::string shown;
    // at moves one byte for an ordinary character, or past the ';' after a decoded reference.
    for (std::size_t at = 0; at < html.size();) {
        const char c = html[at];
        // A raw '<', '>' or '"' anywhere makes the whole result "<markup>", so a case whose
        // written text leaks one cannot match its expected display.
        if (c == '<' || c == '>' || c == '"')
            return "<markup>";
        // Only an '&' with some later ';' is tried as a reference. Any other byte, or an '&' with
        // no ';' after it, is shown as it stands.
        const std::size_t end = html.find(';', at);
        if (c != '&' || end == std::string::npos) {
            shown += c;
            ++at;
            continue;
        }
        // The name is everything between the '&' and the first ';' after it; "&#233;" gives
        // "#233".
        const std::string name = html.substr(at + 1, end - at - 1);
        const std::string named[][2] = {
            {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"eacute", "\xC3\xA9"}};
        std::string decoded;
        for (const auto& [entity, character] : named)
            if (name == entity)
                decoded = character;
        // Hexadecimal needs at least one character after "#x" or "#X"; "#x" alone has size 2, so
        // hex stays false.
        const bool hex = name.size() > 2 && name[0] == '#' && (name[1] == 'x' || name[1] == 'X');
        if (decoded.empty() && name.size() > 1 && name[0] == '#') {
            // Code points below 0x800 are all these cases use: one or two UTF-8 bytes.
            const unsigned long code = std::stoul(name.substr(hex ? 2 : 1), nullptr, hex ? 16 : 10);
            if (code < 0x80) {
                decoded = std::string(1, static_cast<char>(code));
            } else {
                // These two lines build the two-byte UTF-8 form. For 233 they give 0xC0|(233>>6) =
                // 0xC3 and 0x80|(233&0x3F) = 0xA9, the "\xC3\xA9" the cases expect.
                decoded += static_cast<char>(0xC0 | (code >> 6));
                decoded += static_cast<char>(0x80 | (code & 0x3F));
            }
        }
        // An unknown name such as "nbsp" leaves the '&' as a plain character and moves one byte
        // on, so the rest is shown as written.
        if (decoded.empty()) {
            shown += c;
            ++at;
            continue;
        }
        shown += decoded;
        at = end + 1;
    }
    return shown;
}

// A search term in the reports' own encoding (as the front end writes it, or as written by hand)
// is shown as its hits read, and never as markup.
TEST(HtmlEncodeKeepingReferences, TermsShowAsTheReportsTextReads) {
    const struct {
        const char* what;
        std::string term;
        std::string written;
        std::string shown; // UTF-8
    } cases[] = {
        {"front end: non-ASCII", "Pr&#233;nom", "Pr&#233;nom", "Pr\xC3\xA9nom"},
        {"front end: ampersand", "Parts &amp; Labour", "Parts &amp; Labour", "Parts & Labour"},
        {"front end: markup characters", "&lt;i&gt; &quot;", "&lt;i&gt; &quot;", "<i> \""},
        {"hand: numeric reference", "Caf&#233;", "Caf&#233;", "Caf\xC3\xA9"},
        {"hand: hexadecimal references", "&#xE9;t&#XE9;", "&#xE9;t&#XE9;", "\xC3\xA9t\xC3\xA9"},
        {"hand: a tag", "<i>y", "&lt;i&gt;y", "<i>y"},
        {"hand: a lone ampersand", "A & B", "A &amp; B", "A & B"},
        {"hand: quotes", "\"q\"", "&quot;q&quot;", "\"q\""},
        {"hand: references to markup characters", "&#60;b&#62;", "&#60;b&#62;", "<b>"},
        {"a one-digit reference ending the term", "Tab&#9;", "Tab&#9;", "Tab\t"},
        {"a one-digit reference alone", "&#9;", "&#9;", "\t"},
        {"upper-case hexadecimal digits", "&#xFF;", "&#xFF;", "\xC3\xBF"},
        {"lower-case hexadecimal digits", "&#xff;x", "&#xff;x", "\xC3\xBFx"},
        {"ampersand in a word", "AT&T", "AT&amp;T", "AT&T"},
        {"named reference without its semicolon", "&amp", "&amp;amp", "&amp"},
        {"numeric reference without its semicolon", "&#233", "&amp;#233", "&#233"},
        {"reference without digits", "&#;", "&amp;#;", "&#;"},
        {"hexadecimal reference without digits", "&#x;", "&amp;#x;", "&#x;"},
        {"decimal reference with a hex digit", "&#2E9;", "&amp;#2E9;", "&#2E9;"},
        {"named reference the reports never hold", "&nbsp;", "&amp;nbsp;", "&nbsp;"},
        {"an ampersand before a reference", "&&#233;", "&amp;&#233;", "&\xC3\xA9"},
        {"a Windows-1252 byte", "Caf\xE9", "Caf&eacute;", "Caf\xC3\xA9"},
    };
    // The cases show which references are kept. A known named one or a numeric one with digits
    // valid for its base, closed by ';', stays as written. An incomplete one, one with no digits,
    // one with the wrong digits or an unknown name has its '&' written as "&amp;". High bytes get
    // the same references plain html_encode gives them.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string out = "previous content";
        html_encode_keeping_references(out, c.term);
        // The first check compares the exact bytes written; the second compares what a browser
        // would display.
        EXPECT_EQ(out, c.written);
        EXPECT_EQ(text_a_browser_shows(out), c.shown);
    }
}

} // namespace
} // namespace qv

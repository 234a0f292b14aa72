/*
 * Checks text_to_html over a table of texts, each converted once with the flag false and once with
 * it true, and then checks skip_blanks on single runs of blanks. In the rows, a run of blanks,
 * tabs, control bytes or a carriage return becomes one blank, and an inner or trailing line feed
 * becomes <br/>. Entities and bytes above 0x7F pass through unchanged. A complete "&apos;" turns
 * into an apostrophe, except with the flag true after a leading line feed.
 */
#include "tests/support/case_names.h"
#include "xml/text_to_html.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

struct HtmlCase {
    const char* name;
    const char* text;
    // The two expected outputs differ only in rows that start with a line feed; there the flag
    // true keeps a double blank and "&apos;" as they stand.
    const char* with_flag_false;
    const char* with_flag_true;
};

// A line feed alone or at the start gives a single blank, while "\r\n" gives a blank followed by
// <br/>, as "x\r\ny" gives "x <br/>y".
const HtmlCase html_cases[] = {
    {"Empty", "", "", ""},
    {"BlanksOnly", "   ", " ", " "},
    {"Tab", "\t", " ", " "},
    {"LineFeedAlone", "\n", " ", " "},
    {"LineFeedAtTheEnd", "abc\n", "abc<br/>", "abc<br/>"},
    {"LeadingLineFeedAndTwoBlanks", "\na  b", " a b", " a  b"},
    {"LeadingLineFeedAndApostrophe", "\nit&apos;s", " it's", " it&apos;s"},
    {"EntityKept", "a &lt; b", "a &lt; b", "a &lt; b"},
    {"CarriageReturnLineFeed", "x\r\ny", "x <br/>y", "x <br/>y"},
    {"TwoLineFeeds", "a\n\nb", "a<br/><br/>b", "a<br/><br/>b"},
    {"LineFeedBetweenBlanks", "a \n b", "a <br/> b", "a <br/> b"},
    {"BlankThenLineFeed", " \nx", " <br/>x", " <br/>x"},
    {"FormulaWithTab", "If ( x = 1 ;\t\"yes\" ; \"no\" )", "If ( x = 1 ; \"yes\" ; \"no\" )",
     "If ( x = 1 ; \"yes\" ; \"no\" )"},
    {"ControlBytes", "Caf&#233;\x01\x1F end", "Caf&#233; end", "Caf&#233; end"},
    {"HighBytes", "\xE9\xA0x", "\xE9\xA0x", "\xE9\xA0x"},
    {"EscapedApostrophe", "&amp;apos;", "&amp;apos;", "&amp;apos;"},
    // Texts that read as HTML as they stand, and ones a single character away from that.
    {"SingleBlanks", " a b c ", " a b c ", " a b c "},
    {"TwoBlanks", "a  b", "a b", "a b"},
    {"BlankAndTab", "a \tb", "a b", "a b"},
    {"TabBetweenWords", "a\tb", "a b", "a b"},
    {"TrailingBlank", "a b ", "a b ", "a b "},
    {"TwoTrailingBlanks", "a b  ", "a b ", "a b "},
    {"ApostropheWithoutSemicolon", "x&apos", "x&apos", "x&apos"},
    {"ApostropheAfterBlank", "x &apos;", "x '", "x '"},
    // Texts longer than sixteen characters, with what ends a run before, at and after the 16th.
    {"LongTextWithBlanksAndApostrophe", "abcdefghijklmnopqrstu  vwxyz\tABCDEFGHIJKLMNOPQR&apos;s",
     "abcdefghijklmnopqrstu vwxyz ABCDEFGHIJKLMNOPQR's",
     "abcdefghijklmnopqrstu vwxyz ABCDEFGHIJKLMNOPQR's"},
    {"LongTextWithHighBytes", "0123456789abcdef\xE9\xA0ghijklmnopqrstuvwxyz  k",
     "0123456789abcdef\xE9\xA0ghijklmnopqrstuvwxyz k",
     "0123456789abcdef\xE9\xA0ghijklmnopqrstuvwxyz k"},
    {"LineFeedAfterSixteen", "0123456789abcdefg\nh", "0123456789abcdefg<br/>h",
     "0123456789abcdefg<br/>h"},
    {"AmpersandAtSixteen", "0123456789abcdef&amp; x", "0123456789abcdef&amp; x",
     "0123456789abcdef&amp; x"},
    {"BlankAtFifteen", "0123456789abcde  fghijklmnopqrstuvwxyz",
     "0123456789abcde fghijklmnopqrstuvwxyz", "0123456789abcde fghijklmnopqrstuvwxyz"},
};

class TextToHtml : public ::testing::TestWithParam<HtmlCase> {};

// Collapses blanks and marks line breaks.
TEST_P(TextToHtml, Converts) {
    EXPECT_EQ(text_to_html(GetParam().text, false), GetParam().with_flag_false);
    EXPECT_EQ(text_to_html(GetParam().text, true), GetParam().with_flag_true);
}

INSTANTIATE_TEST_SUITE_P(Rows, TextToHtml, ::testing::ValuesIn(html_cases), CaseName());

// The length 4 keeps both NUL bytes in the string; built from the literal alone it would end at
// the first one. The two NULs then collapse into one blank like any other run.
TEST(TextToHtml, ANulByteIsABlank) {
    EXPECT_EQ(text_to_html(std::string("a\0\0b", 4), false), "a b");
}

struct BlankCase {
    const char* text;
    int start;
    bool moved;
    int end;
};

// skip_blanks returns whether position moved and leaves it on the first character that is not a
// blank. A line feed, the byte 0xA0 and the end of the text all stop it, so " \n " ends at 1 and a
// start at the end of "ab" stays at 2.
TEST(SkipBlanks, MovesOverOneRunOfBlanks) {
    const BlankCase cases[] = {
        {"  x", 0, true, 2}, {"x  ", 0, false, 0}, {"x  ", 1, true, 3}, {" \n ", 0, true, 1},
        {"\n", 0, false, 0}, {"", 0, false, 0},    {"ab", 2, false, 2}, {"\xA0 ", 0, false, 0},
    };
    for (const BlankCase& c : cases) {
        int position = c.start;
        EXPECT_EQ(skip_blanks(c.text, position), c.moved) << '"' << c.text << '"';
        EXPECT_EQ(position, c.end) << '"' << c.text << '"';
    }
}

} // namespace
} // namespace qv::test

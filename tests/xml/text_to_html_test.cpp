#include "xml/text_to_html.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

struct HtmlCase {
    const char* text;
    const char* with_flag_false;
    const char* with_flag_true;
};

class TextToHtml : public ::testing::TestWithParam<HtmlCase> {};

TEST_P(TextToHtml, CollapsesBlanksAndMarksLineBreaks) {
    EXPECT_EQ(text_to_html(GetParam().text, false), GetParam().with_flag_false);
    EXPECT_EQ(text_to_html(GetParam().text, true), GetParam().with_flag_true);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, TextToHtml,
    ::testing::Values(
        HtmlCase{"", "", ""}, HtmlCase{"   ", " ", " "}, HtmlCase{"\t", " ", " "},
        HtmlCase{"\n", " ", " "}, HtmlCase{"abc\n", "abc<br/>", "abc<br/>"},
        HtmlCase{"\na  b", " a b", " a  b"}, HtmlCase{"\nit&apos;s", " it's", " it&apos;s"},
        HtmlCase{"a &lt; b", "a &lt; b", "a &lt; b"}, HtmlCase{"x\r\ny", "x <br/>y", "x <br/>y"},
        HtmlCase{"a\n\nb", "a<br/><br/>b", "a<br/><br/>b"},
        HtmlCase{"a \n b", "a <br/> b", "a <br/> b"}, HtmlCase{" \nx", " <br/>x", " <br/>x"},
        HtmlCase{"If ( x = 1 ;\t\"yes\" ; \"no\" )", "If ( x = 1 ; \"yes\" ; \"no\" )",
                 "If ( x = 1 ; \"yes\" ; \"no\" )"},
        HtmlCase{"Caf&#233;\x01\x1F end", "Caf&#233; end", "Caf&#233; end"},
        HtmlCase{"\xE9\xA0x", "\xE9\xA0x", "\xE9\xA0x"},
        HtmlCase{"&amp;apos;", "&amp;apos;", "&amp;apos;"},
        // Texts that read as HTML as they stand, and ones a single character away from that.
        HtmlCase{" a b c ", " a b c ", " a b c "}, HtmlCase{"a  b", "a b", "a b"},
        HtmlCase{"a \tb", "a b", "a b"}, HtmlCase{"a\tb", "a b", "a b"},
        HtmlCase{"a b ", "a b ", "a b "}, HtmlCase{"a b  ", "a b ", "a b "},
        HtmlCase{"x&apos", "x&apos", "x&apos"}, HtmlCase{"x &apos;", "x '", "x '"}));

TEST(TextToHtml, ANulByteIsABlank) {
    EXPECT_EQ(text_to_html(std::string("a\0\0b", 4), false), "a b");
}

struct BlankCase {
    const char* text;
    int start;
    bool moved;
    int end;
};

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

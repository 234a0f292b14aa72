#include "xml/entities.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

struct EntityCase {
    const char* text;
    int mode;
    const char* result;
};

class EscapeEntities : public ::testing::TestWithParam<EntityCase> {};

TEST_P(EscapeEntities, WritesTheSelectedCharactersAsEntities) {
    EXPECT_EQ(escape_entities(GetParam().text, GetParam().mode), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(Rows, EscapeEntities,
                         ::testing::Values(EntityCase{"a<b & c", 1, "a&lt;b &amp; c"},
                                           EntityCase{"It's", 1, "It's"},
                                           EntityCase{"It's", 2, "It&apos;s"},
                                           EntityCase{"a&b", 2, "a&b"},
                                           EntityCase{"say \"x\"", 0, "say &quot;x&quot;"},
                                           EntityCase{"say \"x\"", 1, "say &quot;x&quot;"},
                                           EntityCase{"say \"x\"", 2, "say \"x\""},
                                           EntityCase{"<'&'>", 0, "&lt;&apos;&amp;&apos;&gt;"},
                                           EntityCase{"&amp;", 1, "&amp;amp;"},
                                           EntityCase{"", 0, ""}, EntityCase{"plain", 1, "plain"}));

INSTANTIATE_TEST_SUITE_P(
    DecimalReferences, EscapeEntities,
    ::testing::Values(EntityCase{"Caf&#233;", 1, "Caf&#233;"},
                      EntityCase{"&#12345;", 1, "&#12345;"}, EntityCase{"&#65535;", 1, "&#65535;"},
                      EntityCase{"&#1;", 1, "&#1;"}, EntityCase{"&#123456;", 1, "&amp;#123456;"},
                      EntityCase{"&#x41;", 1, "&amp;#x41;"}, EntityCase{"&#65", 1, "&amp;#65"},
                      EntityCase{"A&#;B", 1, "A&#;B"}, EntityCase{"A&#;", 1, "A&amp;#;"},
                      EntityCase{"&#233;&<", 1, "&#233;&amp;&lt;"},
                      EntityCase{"&#233;", 2, "&#233;"}));

class UnescapeEntities : public ::testing::TestWithParam<EntityCase> {};

TEST_P(UnescapeEntities, ReplacesEachSelectedEntityOnce) {
    EXPECT_EQ(unescape_entities(GetParam().text, GetParam().mode), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, UnescapeEntities,
    ::testing::Values(EntityCase{"&lt;b&gt;", 0, "<b>"}, EntityCase{"&lt;", 2, "&lt;"},
                      EntityCase{"it&apos;s", 2, "it's"}, EntityCase{"it&apos;s", 1, "it&apos;s"},
                      EntityCase{"&quot;A &amp; B&quot; it&apos;s", 0, "\"A & B\" it's"},
                      EntityCase{"&quot;A &amp; B&quot; it&apos;s", 1, "\"A & B\" it&apos;s"},
                      EntityCase{"no entities", 0, "no entities"},
                      EntityCase{"&#233; & &unknown; &amp", 0, "&#233; & &unknown; &amp"},
                      EntityCase{"", 0, ""}, EntityCase{"&lt;", 7, "&lt;"}));

// An entity text inside an escaped entity decodes one level only: "&amp;lt;" is the text "&lt;".
INSTANTIATE_TEST_SUITE_P(OneLevelOnly, UnescapeEntities,
                         ::testing::Values(EntityCase{"&amp;lt;", 0, "&lt;"},
                                           EntityCase{"&amp;lt;", 1, "&lt;"},
                                           EntityCase{"&amp;gt;", 1, "&gt;"},
                                           EntityCase{"&amp;quot;", 0, "&quot;"},
                                           EntityCase{"&amp;apos;", 0, "&apos;"},
                                           EntityCase{"&amp;apos;", 2, "&amp;apos;"},
                                           EntityCase{"&amp;amp;", 0, "&amp;"},
                                           EntityCase{"&amp;amp;amp;", 0, "&amp;amp;"},
                                           EntityCase{"a &amp;lt; b &lt; c", 1, "a &lt; b < c"}));

TEST(EntityRoundTrip, EscapingThenUnescapingRestoresTheText) {
    for (const char* text : {"a<b & \"c\" 'd'", "&lt;", "&amp;lt;", "Caf&#233; & co", "&#x41;"}) {
        for (int mode : {0, 1, 2})
            EXPECT_EQ(unescape_entities(escape_entities(text, mode), mode), text)
                << text << " mode " << mode;
    }
}

TEST(UnescapeApos, DecodesOnlyTheApostrophe) {
    EXPECT_EQ(unescape_apos("it&apos;s &amp; &apos;"), "it's &amp; '");
}

TEST(EscapeChar, EscapesOneCharacter) {
    EXPECT_EQ(escape_char("a>b>c", ">", "&gt;"), "a&gt;b&gt;c");
    EXPECT_EQ(escape_char("&#65; & x", "&", "&amp;"), "&#65; &amp; x");
}

struct ReplaceCase {
    const char* text;
    const char* what;
    const char* with;
    const char* result;
};

TEST(ReplaceAll, ReplacesEveryOccurrenceInOnePass) {
    const ReplaceCase cases[] = {
        {"a-b-c", "-", "+", "a+b+c"},
        {"&amp;amp;", "&amp;", "&", "&amp;"},
        {"aaa", "a", "aa", "aaaaaa"},
        {"abab", "ab", "", ""},
        {"xyz", "", "q", "xyz"},
        {"", "a", "b", ""},
        {"no match", "zz", "y", "no match"},
        {"aaaa", "aa", "b", "bb"},
    };
    for (const ReplaceCase& c : cases)
        EXPECT_EQ(replace_all(c.text, c.what, c.with), c.result) << c.text;
}

TEST(EntityTable, HoldsTheFiveRowsInTheirFixedOrder) {
    const char* texts[] = {"&amp;", "&gt;", "&lt;", "&quot;", "&apos;"};
    const char chars[] = {'&', '>', '<', '"', '\''};
    for (int row = 0; row < 5; ++row) {
        EXPECT_STREQ(entity_table[row].text, texts[row]);
        EXPECT_EQ(entity_table[row].character, chars[row]);
    }
}

} // namespace
} // namespace qv::test

#include "xml/entities.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

struct EntityCase {
    const char* text;
    EntitySet rows;
    const char* result;
};

class EscapeEntities : public ::testing::TestWithParam<EntityCase> {};

TEST_P(EscapeEntities, WritesTheSelectedCharactersAsEntities) {
    EXPECT_EQ(escape_entities(GetParam().text, GetParam().rows), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, EscapeEntities,
    ::testing::Values(EntityCase{"a<b & c", EntitySet::markup, "a&lt;b &amp; c"},
                      EntityCase{"It's", EntitySet::markup, "It's"},
                      EntityCase{"It's", EntitySet::apostrophe, "It&apos;s"},
                      EntityCase{"a&b", EntitySet::apostrophe, "a&b"},
                      EntityCase{"say \"x\"", EntitySet::all, "say &quot;x&quot;"},
                      EntityCase{"say \"x\"", EntitySet::markup, "say &quot;x&quot;"},
                      EntityCase{"say \"x\"", EntitySet::apostrophe, "say \"x\""},
                      EntityCase{"<'&'>", EntitySet::all, "&lt;&apos;&amp;&apos;&gt;"},
                      EntityCase{"&amp;", EntitySet::markup, "&amp;amp;"},
                      EntityCase{"", EntitySet::all, ""},
                      EntityCase{"plain", EntitySet::markup, "plain"}));

INSTANTIATE_TEST_SUITE_P(
    DecimalReferences, EscapeEntities,
    ::testing::Values(EntityCase{"Caf&#233;", EntitySet::markup, "Caf&#233;"},
                      EntityCase{"&#12345;", EntitySet::markup, "&#12345;"},
                      EntityCase{"&#65535;", EntitySet::markup, "&#65535;"},
                      EntityCase{"&#1;", EntitySet::markup, "&#1;"},
                      EntityCase{"&#123456;", EntitySet::markup, "&amp;#123456;"},
                      EntityCase{"&#x41;", EntitySet::markup, "&amp;#x41;"},
                      EntityCase{"&#65", EntitySet::markup, "&amp;#65"},
                      EntityCase{"A&#;B", EntitySet::markup, "A&#;B"},
                      EntityCase{"A&#;", EntitySet::markup, "A&amp;#;"},
                      EntityCase{"&#233;&<", EntitySet::markup, "&#233;&amp;&lt;"},
                      EntityCase{"&#233;", EntitySet::apostrophe, "&#233;"}));

class UnescapeEntities : public ::testing::TestWithParam<EntityCase> {};

TEST_P(UnescapeEntities, ReplacesEachSelectedEntityOnce) {
    EXPECT_EQ(unescape_entities(GetParam().text, GetParam().rows), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, UnescapeEntities,
    ::testing::Values(
        EntityCase{"&lt;b&gt;", EntitySet::all, "<b>"},
        EntityCase{"&lt;", EntitySet::apostrophe, "&lt;"},
        EntityCase{"it&apos;s", EntitySet::apostrophe, "it's"},
        EntityCase{"it&apos;s", EntitySet::markup, "it&apos;s"},
        EntityCase{"&quot;A &amp; B&quot; it&apos;s", EntitySet::all, "\"A & B\" it's"},
        EntityCase{"&quot;A &amp; B&quot; it&apos;s", EntitySet::markup, "\"A & B\" it&apos;s"},
        EntityCase{"no entities", EntitySet::all, "no entities"},
        EntityCase{"&#233; & &unknown; &amp", EntitySet::all, "&#233; & &unknown; &amp"},
        EntityCase{"", EntitySet::all, ""}, EntityCase{"&lt;", EntitySet{7}, "&lt;"}));

// An entity text inside an escaped entity decodes one level only: "&amp;lt;" is the text "&lt;".
INSTANTIATE_TEST_SUITE_P(
    OneLevelOnly, UnescapeEntities,
    ::testing::Values(EntityCase{"&amp;lt;", EntitySet::all, "&lt;"},
                      EntityCase{"&amp;lt;", EntitySet::markup, "&lt;"},
                      EntityCase{"&amp;gt;", EntitySet::markup, "&gt;"},
                      EntityCase{"&amp;quot;", EntitySet::all, "&quot;"},
                      EntityCase{"&amp;apos;", EntitySet::all, "&apos;"},
                      EntityCase{"&amp;apos;", EntitySet::apostrophe, "&amp;apos;"},
                      EntityCase{"&amp;amp;", EntitySet::all, "&amp;"},
                      EntityCase{"&amp;amp;amp;", EntitySet::all, "&amp;amp;"},
                      EntityCase{"a &amp;lt; b &lt; c", EntitySet::markup, "a &lt; b < c"}));

TEST(EntityRoundTrip, EscapingThenUnescapingRestoresTheText) {
    for (const char* text : {"a<b & \"c\" 'd'", "&lt;", "&amp;lt;", "Caf&#233; & co", "&#x41;"}) {
        for (EntitySet rows : {EntitySet::all, EntitySet::markup, EntitySet::apostrophe})
            EXPECT_EQ(unescape_entities(escape_entities(text, rows), rows), text)
                << text << " rows " << static_cast<int>(rows);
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

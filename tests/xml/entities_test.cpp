/*
 * Checks the entity helpers: escaping and unescaping under a chosen set of entity rows, their
 * round trip, the one-character and one-entity helpers, replace_all, and the order of the entity
 * table. The table cases run through value-parameterised suites whose instances take their names
 * from each case's `name` field through CaseName.
 */
#include "tests/support/case_names.h"
#include "xml/entities.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

// One table row shared by both directions: `text` goes in, `rows` picks the entities, and `result`
// is the exact output expected.
struct EntityCase {
    const char* name;
    const char* text;
    EntitySet rows;
    const char* result;
};

// The rows chosen, and decimal references (kept as they stand when well formed, the "&" escaped
// otherwise).
const EntityCase escape_cases[] = {
    {"MarkupRows", "a<b & c", EntitySet::markup, "a&lt;b &amp; c"},
    {"MarkupLeavesApostrophe", "It's", EntitySet::markup, "It's"},
    {"ApostropheRow", "It's", EntitySet::apostrophe, "It&apos;s"},
    {"ApostropheRowLeavesAmpersand", "a&b", EntitySet::apostrophe, "a&b"},
    {"AllRowsQuote", "say \"x\"", EntitySet::all, "say &quot;x&quot;"},
    {"MarkupRowsQuote", "say \"x\"", EntitySet::markup, "say &quot;x&quot;"},
    {"ApostropheRowLeavesQuote", "say \"x\"", EntitySet::apostrophe, "say \"x\""},
    {"AllRowsEveryCharacter", "<'&'>", EntitySet::all, "&lt;&apos;&amp;&apos;&gt;"},
    {"EntityTextIsEscapedAgain", "&amp;", EntitySet::markup, "&amp;amp;"},
    {"EmptyText", "", EntitySet::all, ""},
    {"PlainText", "plain", EntitySet::markup, "plain"},
    {"DecimalReferenceKept", "Caf&#233;", EntitySet::markup, "Caf&#233;"},
    {"FiveDigitReferenceKept", "&#12345;", EntitySet::markup, "&#12345;"},
    {"LargestReferenceKept", "&#65535;", EntitySet::markup, "&#65535;"},
    {"OneDigitReferenceKept", "&#1;", EntitySet::markup, "&#1;"},
    {"SixDigitReferenceEscaped", "&#123456;", EntitySet::markup, "&amp;#123456;"},
    {"HexReferenceEscaped", "&#x41;", EntitySet::markup, "&amp;#x41;"},
    {"UnterminatedReferenceEscaped", "&#65", EntitySet::markup, "&amp;#65"},
    {"EmptyReferenceBeforeText", "A&#;B", EntitySet::markup, "A&#;B"},
    {"EmptyReferenceAtTheEnd", "A&#;", EntitySet::markup, "A&amp;#;"},
    {"ReferenceThenAmpersandAndLess", "&#233;&<", EntitySet::markup, "&#233;&amp;&lt;"},
    {"ReferenceWithApostropheRow", "&#233;", EntitySet::apostrophe, "&#233;"},
};

class EscapeEntities : public ::testing::TestWithParam<EntityCase> {};

// Writes the selected characters as entities.
TEST_P(EscapeEntities, Escapes) {
    // Compared as whole strings, so any extra or missing escape fails the case.
    EXPECT_EQ(escape_entities(GetParam().text, GetParam().rows), GetParam().result);
}

// Each instance is named after the case's `name`, so a failure points at the row.
INSTANTIATE_TEST_SUITE_P(Rows, EscapeEntities, ::testing::ValuesIn(escape_cases), CaseName());

// The rows chosen, and one level only: an entity text inside an escaped entity decodes one level,
// "&amp;lt;" is the text "&lt;".
const EntityCase unescape_cases[] = {
    {"AllRows", "&lt;b&gt;", EntitySet::all, "<b>"},
    {"ApostropheRowLeavesLess", "&lt;", EntitySet::apostrophe, "&lt;"},
    {"ApostropheRow", "it&apos;s", EntitySet::apostrophe, "it's"},
    {"MarkupRowsLeaveApostrophe", "it&apos;s", EntitySet::markup, "it&apos;s"},
    {"AllRowsMixed", "&quot;A &amp; B&quot; it&apos;s", EntitySet::all, "\"A & B\" it's"},
    {"MarkupRowsMixed", "&quot;A &amp; B&quot; it&apos;s", EntitySet::markup,
     "\"A & B\" it&apos;s"},
    {"NoEntities", "no entities", EntitySet::all, "no entities"},
    {"UnknownOrUnterminated", "&#233; & &unknown; &amp", EntitySet::all, "&#233; & &unknown; &amp"},
    {"EmptyText", "", EntitySet::all, ""},
    {"UnknownRowSet", "&lt;", EntitySet{7}, "&lt;"},
    {"EscapedLessAllRows", "&amp;lt;", EntitySet::all, "&lt;"},
    {"EscapedLessMarkupRows", "&amp;lt;", EntitySet::markup, "&lt;"},
    {"EscapedGreater", "&amp;gt;", EntitySet::markup, "&gt;"},
    {"EscapedQuote", "&amp;quot;", EntitySet::all, "&quot;"},
    {"EscapedApostrophe", "&amp;apos;", EntitySet::all, "&apos;"},
    {"EscapedApostropheApostropheRow", "&amp;apos;", EntitySet::apostrophe, "&amp;apos;"},
    {"EscapedAmpersand", "&amp;amp;", EntitySet::all, "&amp;"},
    {"TwiceEscapedAmpersand", "&amp;amp;amp;", EntitySet::all, "&amp;amp;"},
    {"EscapedAndPlainLess", "a &amp;lt; b &lt; c", EntitySet::markup, "a &lt; b < c"},
};

class UnescapeEntities : public ::testing::TestWithParam<EntityCase> {};

// Replaces each selected entity once.
TEST_P(UnescapeEntities, Unescapes) {
    // Unescaping takes a single pass. In "&amp;lt;" only the "&amp;" is decoded, and the "&lt;" it
    // leaves is not decoded again.
    EXPECT_EQ(unescape_entities(GetParam().text, GetParam().rows), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(Rows, UnescapeEntities, ::testing::ValuesIn(unescape_cases), CaseName());

// For each of the three named sets, unescaping undoes exactly the one level that escaping added.
// This includes entity-like text and decimal or hex references, which must come back unchanged.
TEST(EntityRoundTrip, EscapingThenUnescapingRestoresTheText) {
    for (const char* text : {"a<b & \"c\" 'd'", "&lt;", "&amp;lt;", "Caf&#233; & co", "&#x41;"}) {
        for (EntitySet rows : {EntitySet::all, EntitySet::markup, EntitySet::apostrophe})
            EXPECT_EQ(unescape_entities(escape_entities(text, rows), rows), text)
                << text << " rows " << static_cast<int>(rows);
    }
}

TEST(UnescapeApos, DecodesOnlyTheApostrophe) {
    // Only "&apos;" is decoded. "&amp;" stays as written.
    EXPECT_EQ(unescape_apos("it&apos;s &amp; &apos;"), "it's &amp; '");
}

TEST(EscapeChar, EscapesOneCharacter) {
    EXPECT_EQ(escape_char("a>b>c", ">", "&gt;"), "a&gt;b&gt;c");
    // A well-formed decimal reference keeps its "&", while a bare "&" is escaped.
    EXPECT_EQ(escape_char("&#65; & x", "&", "&amp;"), "&#65; &amp; x");
}

struct ReplaceCase {
    const char* text;
    const char* what;
    const char* with;
    const char* result;
};

// The output is never scanned again, so "aaa" becomes "aaaaaa" without looping, and "&amp;amp;"
// loses only one level. An empty `what` leaves the text as it is. Matches are taken left to right
// without overlap, so "aaaa" with "aa" gives "bb".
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
    // The input is streamed into the message to name the failing row.
    for (const ReplaceCase& c : cases)
        EXPECT_EQ(replace_all(c.text, c.what, c.with), c.result) << c.text;
}

// Both the entity texts and their characters are checked row by row against indexes 0 to 4.
TEST(EntityTable, HoldsTheFiveRowsInTheirFixedOrder) {
    const char* texts[] = {"&amp;", "&gt;", "&lt;", "&quot;", "&apos;"};
    const char chars[] = {'&', '>', '<', '"', '\''};
    for (int row = 0; row < 5; ++row) {
        // EXPECT_STREQ compares the characters, not the pointers.
        EXPECT_STREQ(entity_table[row].text, texts[row]);
        EXPECT_EQ(entity_table[row].character, chars[row]);
    }
}

} // namespace
} // namespace qv::test

// Category spans, highlighted ranges and error/warning entries.

#include "html/markup/snippets.h"
#include "settings/categories.h"

#include <array>
#include <gtest/gtest.h>
#include <string>

namespace qv {
namespace {

// Builds the span markup that ew_span produces: the class attribute, a newline before the body,
// then the closing tag.
std::string span(const std::string& cls, const std::string& body) {
    return "<span class=\"" + cls + "\">\n" + body + "</span>";
}
// These are the class names that SCR_ERR and FILE_MISSG map to, as the literal expectations in the
// first test show.
const std::string se = "scripterror";
const std::string hm = "hasMissingFile";

// The last argument switches HTML encoding of the text: with true, "A&B" becomes "A&amp;B"; with
// false, it passes through as is. MAC_DEP and WIN_DEP share one class.
TEST(EwSpan, WrapsTextInTheCategoryClass) {
    EXPECT_EQ(ew_span("Invoices", SCR_ERR, false), "<span class=\"scripterror\">\nInvoices</span>");
    EXPECT_EQ(ew_span("A&B", FILE_MISSG, true), "<span class=\"hasMissingFile\">\nA&amp;B</span>");
    EXPECT_EQ(ew_span("A&B", FILE_MISSG, false), "<span class=\"hasMissingFile\">\nA&B</span>");
    EXPECT_EQ(ew_span("", SCR_ERR, false), "<span class=\"scripterror\">\n</span>");
    EXPECT_EQ(ew_span("x", MAC_DEP, false), span("hasPlatformCode", "x"));
    EXPECT_EQ(ew_span("x", WIN_DEP, false), span("hasPlatformCode", "x"));
}

// Text that already holds entities must be passed with encoding off; with it on, each "&" would be
// encoded again, as the "A&B" case shows.
TEST(EwSpan, EntityTextIsNotEncodedAgainWhenEncodingIsOff) {
    EXPECT_EQ(ew_span("&lt;Field Missing&gt;", SCR_ERR, false), span(se, "&lt;Field Missing&gt;"));
}

// Two ranges, each given as category, start and length. Category 0 with start -1 marks a range
// that is not used.
struct HighlightCase {
    int cat_a, pos_a, len_a, cat_b, pos_b, len_b;
    std::string expected;
};

// Worked cases on the 10-byte text: start 8 with length 5 ends at 13 and is clipped to 10, so only
// "ij" is wrapped. A single range starting at or past 10 makes the whole result empty. A second
// range starting there adds an empty span after the text instead. A range nested inside another
// splits it: 1..8 around 3..5 gives "bc", "de", "fgh". When both ranges start at the same
// position, one of them is emitted as an empty span first.
TEST(HighlightRanges, OrdersClipsAndNestsTheRanges) {
    const std::string t = "abcdefghij";
    const HighlightCase cases[] = {
        {0, -1, 0, 0, -1, 0, "abcdefghij"},
        {SCR_ERR, 3, 2, 0, -1, 0, "abc" + span(se, "de") + "fghij"},
        {SCR_ERR, 8, 5, 0, -1, 0, "abcdefgh" + span(se, "ij")},
        {SCR_ERR, 10, 1, 0, -1, 0, ""},
        {SCR_ERR, 12, 1, 0, -1, 0, ""},
        {SCR_ERR, 3, 0, 0, -1, 0, "abc" + span(se, "") + "defghij"},
        {0, -1, 0, FILE_MISSG, 4, 2, "abcd" + span(hm, "ef") + "ghij"},
        {SCR_ERR, 6, 2, FILE_MISSG, 1, 2, "a" + span(hm, "bc") + "def" + span(se, "gh") + "ij"},
        {SCR_ERR, 1, 4, FILE_MISSG, 3, 4, "a" + span(se, "bc") + span(hm, "defg") + "hij"},
        {SCR_ERR, 1, 7, FILE_MISSG, 3, 2,
         "a" + span(se, "bc") + span(hm, "de") + span(se, "fgh") + "ij"},
        {SCR_ERR, 2, 5, FILE_MISSG, 2, 2, "ab" + span(hm, "") + span(se, "cdefg") + "hij"},
        {SCR_ERR, 2, 3, FILE_MISSG, 2, 3, "ab" + span(se, "") + span(hm, "cde") + "fghij"},
        {SCR_ERR, 1, 2, FILE_MISSG, 10, 2, "a" + span(se, "bc") + "defghij" + span(hm, "")},
        // Arguments no caller passes are clamped to the text.
        {SCR_ERR, 3, -4, 0, -1, 0, "abc" + span(se, "") + "defghij"},
        {SCR_ERR, 1, 2, FILE_MISSG, 15, 2, "a" + span(se, "bc") + "defghij" + span(hm, "")},
    };
    // The cases have no names, so the expected string labels any failure.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(highlight_ranges(t, c.cat_a, c.pos_a, c.len_a, c.cat_b, c.pos_b, c.len_b, false),
                  c.expected);
    }
}

// Positions count bytes of the raw text, and encoding is applied to each piece afterwards. In
// "x&y<z", position 2 is "y", and the "&" before it becomes "&amp;" outside the span.
TEST(HighlightRanges, EncodesTextPiecesButCountsRawBytes) {
    EXPECT_EQ(highlight_ranges("a<b>c", SCR_ERR, 1, 3, 0, -1, 0, true),
              "a" + span(se, "&lt;b&gt;") + "c");
    EXPECT_EQ(highlight_ranges("x&y<z", SCR_ERR, 2, 1, 0, -1, 0, true),
              "x&amp;" + span(se, "y") + "&lt;z");
}

// Position 23 is the length of "<strong>Sales:</strong>" (8+6+9), and length 8 covers "Invoices"
// up to byte 31. Markup in the text stays as is because encoding is off.
TEST(AddEwText, AppendsOneIndentedEntryWithTheRangeMarked) {
    std::string texts[EW_SIZE];
    const std::string text = "<strong>Sales:</strong>Invoices";
    ASSERT_EQ(text.size(), 31u);
    add_ew_text(texts, text, FILE_MISSG, 23, 8, false);
    const std::string entry =
        "&nbsp;&nbsp;&nbsp;<strong>Sales:</strong>" + span(hm, "Invoices") + "<br/>\n<br/>\n";
    EXPECT_EQ(texts[FILE_MISSG], entry);
    // A second call appends a further entry rather than replacing the first.
    add_ew_text(texts, text, FILE_MISSG, 23, 8, false);
    EXPECT_EQ(texts[FILE_MISSG], entry + entry);
    // Only the given category's slot changes.
    for (int c = 0; c < EW_SIZE; ++c) {
        if (c != FILE_MISSG) {
            EXPECT_EQ(texts[c], "") << c;
        }
    }
}

// Any indexable container of EW_SIZE strings works. As with highlight_ranges, a start at or past
// the end drops the text itself, leaving just the indent and the line breaks.
TEST(AddEwText, PositionsAtOrAfterTheEndLeaveOnlyTheFrame) {
    std::array<std::string, EW_SIZE> texts;
    add_ew_text(texts, "abc", SCR_ERR, 3, 0, false);
    EXPECT_EQ(texts[SCR_ERR], "&nbsp;&nbsp;&nbsp;<br/>\n<br/>\n");
    texts[SCR_ERR].clear();
    add_ew_text(texts, "abc", SCR_ERR, 7, 2, false);
    EXPECT_EQ(texts[SCR_ERR], "&nbsp;&nbsp;&nbsp;<br/>\n<br/>\n");
}

// The text is 14 bytes long, so length 100 from position 6 is cut to 8, which wraps "Invoices".
TEST(AddEwText, CutsALengthThatRunsPastTheEnd) {
    std::string texts[EW_SIZE];
    add_ew_text(texts, "Go to Invoices", SCR_ERR, 6, 100, false);
    EXPECT_EQ(texts[SCR_ERR], "&nbsp;&nbsp;&nbsp;Go to " + span(se, "Invoices") + "<br/>\n<br/>\n");
}

TEST(AddEwText, EncodesRawNamesOnRequest) {
    std::string texts[EW_SIZE];
    add_ew_text(texts, "A&B. Q1", EMB_PER, 0, 7, true);
    EXPECT_EQ(texts[EMB_PER],
              "&nbsp;&nbsp;&nbsp;" + span("embedded_period", "A&amp;B. Q1") + "<br/>\n<br/>\n");
    add_ew_text(texts, "&lt;x&gt;", SCR_ERR, 0, 9, false);
    EXPECT_EQ(texts[SCR_ERR], "&nbsp;&nbsp;&nbsp;" + span(se, "&lt;x&gt;") + "<br/>\n<br/>\n");
}

// Unlike a start past the end, empty text adds no frame at all, and the slot keeps its earlier
// content.
TEST(AddEwText, EmptyTextAddsNothing) {
    std::string texts[EW_SIZE];
    texts[SCR_ERR] = "before";
    add_ew_text(texts, "", SCR_ERR, 0, 0, false);
    EXPECT_EQ(texts[SCR_ERR], "before");
}

} // namespace
} // namespace qv

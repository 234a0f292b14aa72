// "EW_List.html" and "Search_List.html" of the small three-file project
// (tests/support/reader/project_pages_fixture.h), byte for byte as derived by hand.
#include "html/pages/project/project_pages.h"
#include "tests/support/line_ends.h"
#include "tests/support/reader/project_pages_fixture.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

// The same note ends the search list, whether or not it has terms.
const std::string encoding_note =
    "<p>Note: in order to search for strings containing non-ASCII characters (8-bits or wider), "
    "as well as the special ASCII characters: ( &amp; &lt; &gt; &quot; ), the HTML encoding must "
    "be used.  Please refer to the <a href=\"HTMLencodings.html\" target=\"Search_detail\">\n"
    "HTML Encodings Panel</a>\n</p>\n\n";

// Only categories whose switch is on get a line; each shows its count (here 1) before its link.
TEST_F(ProjectPages, ErrorWarningListHasALineForEachSwitchedOnCategory) {
    read_shop_project();
    write_ew_list_page();
    const std::string expected =
        summary_frame_start("Errors and Warnings") +
        "Errors/Warnings for:<br/>Shop &amp; Co</span><br/><br/>\n\n"
        "&nbsp;1&nbsp;<a href=\"FatalErrors.html\" target=\"EW_detail\">\nFatal Errors</a>\n"
        "<br/>\n"
        "&nbsp;1&nbsp;<a href=\"HaltStatements.html\" target=\"EW_detail\">\nHalt Statements</a>\n"
        "<br/>\n<br/>\n<hr/>" +
        page_end_text + "\n";
    // The page is compared after crlf, since the written files carry CR LF line ends.
    EXPECT_EQ(extras_page("EW_List.html"), crlf(expected));
}

TEST_F(ProjectPages, SearchListHasALineForEachTermAndTheEncodingNote) {
    read_shop_project();
    write_search_list_page();
    // "Key": the field name of alpha and Helper's If step; the field that Set Field sets is held
    // back from the step's searched text. The term "&amp;" reads "&", as the reports' text does.
    const std::string expected =
        summary_frame_start("Search Results") +
        "Search Results for:<br/>Shop &amp; Co</span><br/><br/>\n\n"
        "&nbsp;&nbsp;&nbsp;2&nbsp;<a href=\"SearchString_0.html\" target=\"Search_detail\">\n"
        "Key</a>\n<br/>\n"
        "&nbsp;&nbsp;&nbsp;0&nbsp;<a href=\"SearchString_1.html\" target=\"Search_detail\">\n"
        "&amp;</a>\n<br/>\n"
        "&nbsp;&nbsp;&nbsp;0&nbsp;<a href=\"SearchString_2.html\" target=\"Search_detail\">\n"
        "zzz</a>\n<br/>\n"
        "<br/>\n<hr/>\n" +
        encoding_note + "<hr/>" + page_end_text + "\n";
    // The totals are padded to the same width, so 2 and 0 each get three leading spaces.
    EXPECT_EQ(extras_page("Search_List.html"), crlf(expected));
}

// Nothing is read here: the title and date are set directly and no search terms exist, so the page
// shows only the notice and the note.
TEST_F(ProjectPages, SearchListWithoutTermsSaysSo) {
    project_title = "Shop &amp; Co";
    project_date = "2026-12-14";
    write_search_list_page();
    const std::string expected = summary_frame_start("Search Results") +
                                 "No Search Strings Specified for: Shop &amp; Co</span><br/>\n"
                                 "<br/>\n<hr/>\n" +
                                 encoding_note + "<hr/>" + page_end_text + "\n";
    EXPECT_EQ(extras_page("Search_List.html"), crlf(expected));
}

// Padding shrinks as the digits grow: totals below 10 get three spaces, 10 to 99 get two, and 100
// and above get none (1000 as well). The term "a<b" is shown as a&lt;b.
TEST(SearchSummaryLine, PadsTheHitTotalByItsDigits) {
    search_count = 1;
    search_strings[0] = "a<b";
    const struct {
        int hits;
        const char* line_start;
    } cases[] = {{9, "&nbsp;&nbsp;&nbsp;9&nbsp;"},
                 {10, "&nbsp;&nbsp;10&nbsp;"},
                 {99, "&nbsp;&nbsp;99&nbsp;"},
                 {100, "100&nbsp;"},
                 {1000, "1000&nbsp;"}};
    for (const auto& c : cases) {
        search_total_hits[0] = c.hits;
        EXPECT_EQ(search_summary_line(0),
                  std::string(c.line_start) +
                      "<a href=\"SearchString_0.html\" target=\"Search_detail\">\na&lt;b</a>\n");
    }
    // The search globals are shared, so they are put back to no terms for the tests that follow.
    search_total_hits[0] = 0;
    search_strings[0].clear();
    search_count = 0;
}

} // namespace
} // namespace qv::test

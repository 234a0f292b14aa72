// Footer, page end, title and span markup.

#include "diagnostics/program_state.h"
#include "html/markup/page_markup.h"
#include "settings/project_settings.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// The rights notice: the holder of the rights, then all rights reserved, joined by a line break.
const std::string footer_notice = "\nCopyright Quorvane.<br/>\nAll rights reserved.";

// Program-wide state is reset before and after each test, so the date and title set here do not
// reach other tests.
class PageMarkup : public ::testing::Test {
  protected:
    void SetUp() override { reset_program_state(); }
    void TearDown() override { reset_program_state(); }
};

TEST_F(PageMarkup, FooterShowsVersionAndDateUnencoded) {
    // The date is inserted as is, and an entity already in it is not encoded again.
    project_date = "12/14/2026 &amp; later";
    EXPECT_EQ(html_footer(),
              "\n<p class=\"footer\">\n\nReport generated from Quorvane&trade; Version "
              "2.1w on 12/14/2026 &amp; later.<br/>\n" +
                  footer_notice + "</p>\n\n");
    // An empty date leaves nothing between "on" and the full stop.
    project_date.clear();
    EXPECT_NE(html_footer().find(" on .<br/>"), std::string::npos);
}

TEST_F(PageMarkup, PageEndIsFooterThenClosingTagsWithoutFinalLineEnd) {
    const std::string footer = html_footer();
    // No line end follows the closing html tag; the panel-end builders add their own.
    EXPECT_EQ(html_page_end(), footer + "</body>\n</html>");
}

TEST_F(PageMarkup, TitleNamesTheProject) {
    // The title is inserted without escaping, so its angle brackets reach the markup.
    project_title = "<no project title>";
    EXPECT_EQ(html_title(), "<title>\n\nQuorvane Analysis of <no project title>\n</title>\n\n");
}

TEST_F(PageMarkup, SpanTags) {
    EXPECT_EQ(span_open("comment"), "<span class=\"comment\">\n");
    // An empty class is still written, as an empty attribute.
    EXPECT_EQ(span_open(""), "<span class=\"\">\n");
    EXPECT_EQ(span_open_str("scripterror"), "<span class=\"scripterror\">\n");
    EXPECT_EQ(span_close(), "</span>\n");
}

TEST_F(PageMarkup, EachBuilderKeepsItsOwnResult) {
    // A reference to the first result is held while the second builder runs, and the first text
    // must be unchanged afterwards.
    const std::string& first = span_open("a");
    const std::string& other = span_open_str("b");
    EXPECT_EQ(first, "<span class=\"a\">\n");
    EXPECT_EQ(other, "<span class=\"b\">\n");
}

} // namespace
} // namespace qv

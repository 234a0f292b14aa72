// Footer, page end, title and span markup; the per-file frameset pages.
#include "diagnostics/program_state.h"
#include "html/framework/framesets.h"
#include "html/markup/page_markup.h"
#include "model/fmp_file.h"
#include "settings/project_settings.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// The rights notice: the holder of the rights, then all rights reserved, joined by a line break.
const std::string footer_notice = "\nCopyright Quorvane.<br/>\nAll rights reserved.";

class PageMarkup : public ::testing::Test {
  protected:
    void SetUp() override { reset_program_state(); }
    void TearDown() override { reset_program_state(); }
};

TEST_F(PageMarkup, FooterShowsVersionAndDateUnencoded) {
    project_date = "12/14/2026 &amp; later";
    EXPECT_EQ(html_footer(),
              "\n<p class=\"footer\">\n\nReport generated from Quorvane&trade; Version "
              "2.1w on 12/14/2026 &amp; later.<br/>\n" +
                  footer_notice + "</p>\n\n");
    project_date.clear();
    EXPECT_NE(html_footer().find(" on .<br/>"), std::string::npos);
}

TEST_F(PageMarkup, PageEndIsFooterThenClosingTagsWithoutFinalLineEnd) {
    const std::string footer = html_footer();
    EXPECT_EQ(html_page_end(), footer + "</body>\n</html>");
}

TEST_F(PageMarkup, TitleNamesTheProject) {
    project_title = "<no project title>";
    EXPECT_EQ(html_title(), "<title>\n\nQuorvane Analysis of <no project title>\n</title>\n\n");
}

TEST_F(PageMarkup, SpanTags) {
    EXPECT_EQ(span_open("comment"), "<span class=\"comment\">\n");
    EXPECT_EQ(span_open(""), "<span class=\"\">\n");
    EXPECT_EQ(span_open_str("scripterror"), "<span class=\"scripterror\">\n");
    EXPECT_EQ(span_close(), "</span>\n");
}

TEST_F(PageMarkup, EachBuilderKeepsItsOwnResult) {
    const std::string& first = span_open("a");
    const std::string& other = span_open_str("b");
    EXPECT_EQ(first, "<span class=\"a\">\n");
    EXPECT_EQ(other, "<span class=\"b\">\n");
}

TEST(FileFramesets, WritesFourPagesInTheFilesFolder) {
    test::TempFolder temp;
    temp.make_folder("Details/File_12");
    reset_project_settings();
    report_root = temp.path();
    FmpFile orders("A&amp;B Orders", 12);

    write_file_framesets(orders);

    const std::string script_page = temp.read("Details/File_12/f12_MainScript.html");
    EXPECT_EQ(script_page,
              "<html>\r\n<head>\r\n<title>\r\nA&amp;B Orders - f12_Scripts_Custom.html</title>\r\n"
              "</head>\r\n\r\n<frameset cols=\"340,*\">\r\n\r\n"
              "<frame src=\"../../Details/File_12/Script/f12_Scripts_Custom.html\"\r\n"
              "name=\"f12_ObjectList\">\r\n\r\n"
              "<frame src=\"../../Details/html/blank.html\"\r\n"
              "name=\"f12_Detl_Xref_Panel\">\r\n\r\n"
              "</frameset>\r\n</html>\r\n");
    EXPECT_NE(temp.read("Details/File_12/f12_MainField.html").find("Field/f12_Fields_Custom.html"),
              std::string::npos);
    EXPECT_NE(temp.read("Details/File_12/f12_MainRelation.html")
                  .find("Relation/f12_Relations_Custom.html"),
              std::string::npos);
    EXPECT_NE(
        temp.read("Details/File_12/f12_MainLayout.html").find("Layout/f12_Layouts_Custom.html"),
        std::string::npos);
    reset_project_settings();
}

TEST(FileFramesetsDeathTest, MissingFolderEndsTheRun) {
    test::TempFolder temp;
    reset_project_settings();
    report_root = temp.path();
    FmpFile orders("Orders", 3);
    const std::string path = temp.path() + "/Details/File_3/f3_MainScript.html";
    EXPECT_EXIT(write_file_framesets(orders), ::testing::ExitedWithCode(1),
                "Can't open file:\n" + path);
}

} // namespace
} // namespace qv

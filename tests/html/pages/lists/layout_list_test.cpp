// The layout list pages of the two-file project of tests/html/pages/layout_pages_fixture.h.

#include "html/framework/list_frame.h"
#include "html/framework/list_tables.h"
#include "html/markup/page_markup.h"
#include "html/pages/lists/layout_list.h"
#include "settings/tables.h"
#include "tests/html/pages/layout_pages_fixture.h"
#include "tests/support/line_ends.h"

namespace qv::test {
namespace {

// One list row, as the list table shows it with the file's layout detail pages on.
std::string row(bool fatal, int used_by, int uses, int page, const std::string& id,
                const std::string& name) {
    // The bullet cell is filled only when fatal is set. page is the number of the layout's detail
    // page (f1_L<page>.html), and id is shown in brackets as the link text.
    return std::string("<tr class=\"scriptlist\"  valign=\"top\">\n\n<td class=\"scriptErrNum\">") +
           (fatal ? "&bull;" : "") + "</td>\n<td>\n" + std::to_string(used_by) + "</td>\n<td>\n" +
           std::to_string(uses) + "</td>\n<td>\n<a href=\"f1_L" + std::to_string(page) +
           ".html\"\n target=\"f1_Detl_Xref_Panel\">\n(" + id + ")</a>\n\n</td>\n<td>\n" + name +
           "</td>\n</tr>\n";
}

// The page numbers 1 to 3 follow catalog order (Main, alpha, MAIN), not ID order (10, 20, 30).
// Main is used by 1 even though Print goes to it twice, and MAIN uses 1, the Name field.
TEST_F(LayoutPages, EachListPageShowsTheRowsInItsOrder) {
    write_layout_lists(*file("Shop"));
    const std::string main = row(true, 1, 3, 1, "20", "Main");
    const std::string alpha = row(false, 0, 0, 2, "10", "alpha");
    const std::string upper = row(false, 1, 1, 3, "30", "MAIN");
    struct Case {
        const char* suffix;
        std::string rows;
    };
    // Name order ties Main and MAIN without case and breaks the tie by ID (20 before 30). UsedBy
    // and Uses list from the highest count down, so alpha, with 0, comes last.
    const Case cases[] = {
        {"_Layouts_ID.html", alpha + main + upper},
        {"_Layouts_Custom.html", main + alpha + upper},
        {"_Layouts_Name.html", alpha + main + upper},
        {"_Layouts_Err.html", main + alpha + upper},
        {"_Layouts_UsedBy.html", main + upper + alpha},
        {"_Layouts_Uses.html", main + upper + alpha},
    };
    // Here the expected page is built from the library's own head, table head and page end, so
    // only the rows and their order are checked by hand.
    for (const Case& c : cases) {
        const std::string expected = object_list_page_head(*file("Shop"), "Layout", LAYOUT_KIND) +
                                     list_table_head(1, layout_list_table, c.suffix) + c.rows +
                                     "</table>\n<hr/>" + html_page_end() + "\n";
        EXPECT_EQ(layout_page(std::string("f1") + c.suffix), crlf(expected)) << c.suffix;
    }
}

// Turning layout output off after the passes is enough to switch the link; the row is built
// directly, without writing any page.
TEST_F(LayoutPages, WithoutDetailPagesTheIdLinksToThePlaceholder) {
    file("Shop")->layout_output = false;
    EXPECT_EQ(layout_list_row(*layout("Shop", 10)),
              "<tr class=\"scriptlist\"  valign=\"top\">\n\n<td class=\"scriptErrNum\"></td>\n"
              "<td>\n0</td>\n<td>\n0</td>\n<td>\n<a href=\"../../html/DummyLayoutFrameset.html\"\n"
              " target=\"f1_Detl_Xref_Panel\">\n(10)</a>\n</td>\n\n<td>\nalpha</td>\n</tr>\n");
}

// The stale ID page must still read "old" after the write, and no Name page may appear, so an
// empty file touches only its Custom page.
TEST_F(LayoutPages, AFileWithoutLayoutsGetsOnlyTheNoticeOnItsCustomPage) {
    folder.write("Details/File_2/Layout/f2_Layouts_ID.html", "old");
    write_layout_lists(*file("Stock"));
    EXPECT_EQ(folder.read("Details/File_2/Layout/f2_Layouts_Custom.html"),
              crlf(object_list_page_head(*file("Stock"), "Layout", LAYOUT_KIND) +
                   "<p class=\"scriptlist\">\n<strong>\nNo Layouts were processed for this "
                   "file.</strong></p>\n\n<hr/>" +
                   html_page_end() + "\n"));
    EXPECT_EQ(folder.read("Details/File_2/Layout/f2_Layouts_ID.html"), "old");
    EXPECT_FALSE(folder.exists("Details/File_2/Layout/f2_Layouts_Name.html"));
}

} // namespace
} // namespace qv::test

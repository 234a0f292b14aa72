// The layout detail pages of the two-file project of tests/html/pages/layout_pages_fixture.h.

#include "html/framework/detail_frame.h"
#include "html/markup/page_markup.h"
#include "html/pages/details/layout_details.h"
#include "model/counting.h"
#include "tests/html/pages/layout_pages_fixture.h"
#include "tests/support/line_ends.h"

namespace qv::test {
namespace {

// Before each test, writes the detail pages of every layout in Shop's layout tree by passing
// write_layout_details to walk_layouts. The tests only read the written pages.
class LayoutDetailPages : public LayoutPages {
  protected:
    void SetUp() override {
        LayoutPages::SetUp();
        walk_layouts(file("Shop")->layout_tree, write_layout_details);
    }
};

// Three stylesheet links shared by the frameset and both panels. The paths climb three levels from
// Details/File_1/Layout.
const std::string sheets =
    "<LINK REL=STYLESHEET TYPE=\"text/css\"\nHREF=\"../../../Details/html/quorvaneCore.css\">\n"
    "<LINK REL=STYLESHEET TYPE=\"text/css\"\nHREF=\"../../../Details/html/"
    "quorvaneScriptDetail.css\">\n"
    "<LINK REL=STYLESHEET TYPE=\"text/css\"\nHREF=\"../../../Details/html/quorvaneDetails.css\">\n";

// Builds the common head of a panel: title, base target and stylesheets, then the heading table up
// to the end of its first cell ("Layout " plus the cell text). Callers append the rest of the row:
// the details panel adds a PrevNext cell, while the cross-reference panel closes the row straight
// away.
std::string panel_head(const std::string& title, const std::string& base,
                       const std::string& cell_text) {
    return "<html>\n<head>\n<META HTTP-EQUIV=\"Content-Type\"\nCONTENT=\"text/html; "
           "charset=iso-8859-1\">\n<title>\n" +
           title + "</title>\n<base target=\"" + base + "\">\n\n" + sheets +
           "</head>\n\n\n"
           "<table margin-left=\"0%\" width=\"100%\" valign=\"top\" class=\"pagehead\">\n"
           "<colgroup span=\"1\" width=\"30%\" align=\"left\">\n"
           "<colgroup span=\"1\" width=\"70%\" align=\"right\">\n<tr>\n<td class=\"pagehead\">\n\n"
           "Layout " +
           cell_text + "</td>\n";
}

// Builds one cross-reference line. The prefix is empty or a bold file name, and the target frame
// is named from the file number, so file 2 gives "f2_Detl_Xref_Panel".
std::string xref_entry(const std::string& prefix, const std::string& name,
                       const std::string& address, int file, const std::string& id) {
    return "<span class=\"xref3\">\n\n" + prefix + name + "\n<a href=\"" + address +
           "\"\n target=\"f" + std::to_string(file) + "_Detl_Xref_Panel\">\n(" + id +
           ")</a><br/>\n</span>\n";
}

// Marker written under a subheading whose list is empty.
const std::string none = "<span class=\"xref3\">\n<span class=\"usedByRefNone\">\n-- None "
                         "--<br/>\n</span></span>\n";
// Address used for objects linked without a page of their own, such as Shop's field Name and the
// relationship Items.
const std::string placeholder = "../../html/DummyScriptFrameset.html";

// The title carries the layout name and its ID, 20. The two frames load the details panel and the
// cross-reference panel of the same layout.
TEST_F(LayoutDetailPages, FramesetOfTheFirstLayout) {
    EXPECT_EQ(layout_page("f1_L1.html"),
              crlf("<html>\n<head>\n<title>\nShop: Main (20)</title>\n\n" + sheets +
                   "</head>\n\n\n<frameset cols=\"*,*\">\n"
                   "<frame src=\"../../../Details/File_1/Layout/f1_L1_D.html\"\n"
                   "name=\"f1_Detl_Panel\">\n"
                   "<frame src=\"../../../Details/File_1/Layout/f1_L1_X.html\"\n"
                   "name=\"f1_Xref_Panel\">\n</frameset>\n\n</html>\n"));
}

// The first layout has no predecessor, so the PrevNext cell opens with "&nbsp;" and holds only the
// Next link. Each field row puts the relationship in the first cell, which is left empty when
// there is none. A missing field gets a scripterror span and no link.
TEST_F(LayoutDetailPages, DetailsPanelListsTheFieldsShownOnTheLayout) {
    const std::string expected =
        panel_head("Shop: Main (20)", "f1_Details", "Details:") + "\n" +
        "<td class=\"PrevNext\">\n&nbsp;\n<a href=\"f1_L2.html\" \n class=\"slink_prev_next\" "
        "target=\"f1_Detl_Xref_Panel\">\nNext &gt;&gt;</a>\n</td>\n</tr>\n</table>\n\n\n" +
        "<span class=\"pagesubhead\">\nShop: Main (20)</span><br/>\n\n" +
        "<hr/><table>\n"
        "<tr valign=\"top\">\n<td class=\"label\">\nLayout Name</td>\n<td>\nMain</td>\n</tr>\n"
        "<tr valign=\"top\">\n<td class=\"label\">\nID</td>\n<td>\n20</td>\n</tr>\n"
        "<tr>\n<td>\n&nbsp;</td>\n</tr>\n"
        "<tr valign=\"top\">\n<td class=\"label\">\n[Relation]</td>\n<td class=\"label\">\n"
        "[Related File:] Field Name</td>\n</tr>\n\n"
        // Name of Shop, without a relationship (Shop's field pages are off)
        "<tr valign=\"top\">\n<td>\n</td>\n<td>\n<a href=\"" +
        placeholder + "\"\n target=\"f1_Detl_Xref_Panel\">\nName</a></td>\n</tr>\n" +
        // Count of Stock through Items (Stock's field pages are on)
        "<tr valign=\"top\">\n<td>\n<a href=\"" + placeholder +
        "\"\n target=\"f1_Detl_Xref_Panel\">\nItems</a></td>\n<td>\n"
        "<a href=\"../../../Details/File_2/Field/f2_F1.html\"\n target=\"f2_Detl_Xref_Panel\">\n"
        "<strong>Stock:</strong>Count</a></td>\n</tr>\n" +
        // the missing field
        "<tr valign=\"top\">\n<td>\n</td>\n<td>\n<span class=\"scripterror\">\nLost</span></td>\n"
        "</tr>\n" +
        "</table>\n\n<hr/>" + html_page_end() + "\n";
    // The expected text is written with "\n" and passed through crlf before it is compared with
    // the page.
    EXPECT_EQ(layout_page("f1_L1_D.html"), crlf(expected));
}

// Print appears twice, once under Used By scripts and once under Scripts (via Buttons), as the
// same entry. Stock's Count carries the bold file prefix and targets file 2's panel.
TEST_F(LayoutDetailPages, CrossReferencePanelListsUsersAndUsedObjects) {
    const std::string print =
        xref_entry("", "Print", "../../../Details/File_1/Script/f1_S1.html", 1, "40");
    const std::string expected =
        panel_head("Shop: Main (20)", "f1_Detl_Panel", "Cross-Reference:") +
        "</tr>\n</table>\n\n\n<span class=\"pagesubhead\">\nShop: Main (20)</span><br/>\n<hr/>\n" +
        "<p class=\"sectionheader\">\nUsed By</p>\n<p><span "
        "class=\"subhead\">\nScripts</span><br/>" +
        print +
        "<p class=\"sectionheader\">\nUses</p>\n<p><span class=\"subhead\">\nFields</span><br/>" +
        xref_entry("", "Name", placeholder, 1, "1") +
        xref_entry("<strong>Stock: </strong>", "Count", "../../../Details/File_2/Field/f2_F1.html",
                   2, "7") +
        "<p><span class=\"subhead\">\nRelationships</span><br/>" +
        xref_entry("", "Items", placeholder, 1, "1") +
        "<p><span class=\"subhead\">\nScripts (via Buttons)</span><br/>" + print + "\n<hr/>" +
        html_page_end() + "\n";
    EXPECT_EQ(layout_page("f1_L1_X.html"), crlf(expected));
}

// Each empty list on the second layout is checked by what directly follows the marker, which pins
// down the marker's section.
TEST_F(LayoutDetailPages, EmptyListsShowNoneAndTheLastLayoutHasNoNextLink) {
    const std::string alpha = layout_page("f1_L2_X.html");
    EXPECT_NE(alpha.find(crlf("Scripts</span><br/>" + none + "<p class=\"sectionheader\">")),
              std::string::npos);
    EXPECT_NE(alpha.find(crlf("Fields</span><br/>" + none + "<p><span")), std::string::npos);
    EXPECT_NE(alpha.find(crlf("Relationships</span><br/>" + none + "<p><span")), std::string::npos);
    EXPECT_NE(alpha.find(crlf("(via Buttons)</span><br/>" + none + "\n<hr/>")), std::string::npos);
    // The last layout shows only the Prev link, followed by "&nbsp;".
    EXPECT_NE(layout_page("f1_L3_D.html")
                  .find(crlf("<td class=\"PrevNext\">\n<a href=\"f1_L2.html\" \n class="
                             "\"slink_prev_next\" target=\"f1_Detl_Xref_Panel\">\n&lt;&lt; "
                             "Prev</a>\n&nbsp;\n</td>\n")),
              std::string::npos);
    // No page exists for a fourth layout.
    EXPECT_FALSE(folder.exists("Details/File_1/Layout/f1_L4.html"));
}

} // namespace
} // namespace qv::test

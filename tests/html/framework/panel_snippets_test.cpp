// Prev/next links, panel head cells, section headers and cascade notes.

#include "html/framework/panel_snippets.h"
#include "model/fmp_file.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace qv {
namespace {

TEST(PanelSnippets, PrevNextLinkNamesTheNeighboursFrameset) {
    FmpFile file("Sales", 3);
    EXPECT_EQ(prev_next_link(&file, "S", 12, "Next &gt;&gt;"),
              "<a href=\"f3_S12.html\" \n class=\"slink_prev_next\" "
              "target=\"f3_Detl_Xref_Panel\">\nNext &gt;&gt;</a>\n");
}

// Only the cell is closed, so the row and the table stay open for what the caller puts after the
// caption, such as the prev/next cell.
TEST(PanelSnippets, PageHeadCellLeavesRowAndTableOpen) {
    const std::string head =
        "<table margin-left=\"0%\" width=\"100%\" valign=\"top\" class=\"pagehead\">\n"
        "<colgroup span=\"1\" width=\"30%\" align=\"left\">\n"
        "<colgroup span=\"1\" width=\"70%\" align=\"right\">\n"
        "<tr>\n"
        "<td class=\"pagehead\">\n\n";
    // The kind code becomes a word in front of the caption. 111 gives "Script", and a code with no
    // kind, such as 17, gives "Unknown".
    EXPECT_EQ(page_head_cell(111, "Details:"), head + "Script Details:</td>\n");
    EXPECT_EQ(page_head_cell(17, "Cross-Reference:"), head + "Unknown Cross-Reference:</td>\n");
}

TEST(PanelSnippets, HeadersAndNotes) {
    // An empty title still gives the paragraph and its line break.
    EXPECT_EQ(section_header(""), "<p class=\"sectionheader\">\n</p>\n");
    EXPECT_EQ(sub_header("Scripts"), "<p><span class=\"subhead\">\nScripts</span><br/>");
    std::ostringstream out;
    out << "x";
    // Each writer appends to what the stream already holds, in call order, and the section header
    // puts a rule before its paragraph.
    write_section_header(out, "Used By");
    write_more_refs_note(out);
    write_cascade_limit_note(out);
    EXPECT_EQ(out.str(),
              "x\n<hr/>\n<p class=\"sectionheader\">\nUsed By</p>\n\n"
              "<em class=\"morecalls\">\n(more references at the next level)</em><br/><br/>\n\n"
              "<br/><em class=\"morecalls\">\n(cascade limit exceeded: processing terminated for "
              "this object)"
              "</em><br/><br/>\n\n");
}

} // namespace
} // namespace qv

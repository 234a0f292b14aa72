// The nine field list pages of a file, each compared byte for byte with a page put together by
// hand: list head, table head with the page's column selected, the rows in the page's order, tail.

#include "html/pages/lists/field_list.h"
#include "tests/html/pages/expected_pages.h"
#include "tests/html/pages/shop_fixture.h"

#include <map>
#include <string>
#include <vector>

namespace qv::test {
namespace {

// The rows of Shop's fields (field output on): bullet, used by, uses, set by, type, ID link, name.
const std::map<std::string, std::string> shop_rows = {
    {"Total", "<tr class=\"scriptlist\"  valign=\"top\">\n\n<td class=\"scriptErrNum\"></td>\n"
              "<td>\n1</td>\n<td>\n2</td>\n<td>\n1</td>\n<td>\n&nbsp;cNum</td>\n"
              "<td>\n<a href=\"f1_F1.html\"\n target=\"f1_Detl_Xref_Panel\">\n(5)</a>\n\n</td>\n"
              "<td>\nTotal</td>\n</tr>\n"},
    {"Net", "<tr class=\"scriptlist\"  valign=\"top\">\n\n<td class=\"scriptErrNum\"></td>\n"
            "<td>\n2</td>\n<td>\n1</td>\n<td>\n0</td>\n<td>\n&nbsp;cNum</td>\n"
            "<td>\n<a href=\"f1_F2.html\"\n target=\"f1_Detl_Xref_Panel\">\n(3)</a>\n\n</td>\n"
            "<td>\nNet</td>\n</tr>\n"},
    {"Tax", "<tr class=\"scriptlist\"  valign=\"top\">\n\n<td class=\"scriptErrNum\"></td>\n"
            "<td>\n2</td>\n<td>\n1</td>\n<td>\n0</td>\n<td>\n&nbsp;cNum</td>\n"
            "<td>\n<a href=\"f1_F3.html\"\n target=\"f1_Detl_Xref_Panel\">\n(4)</a>\n\n</td>\n"
            "<td>\nTax</td>\n</tr>\n"},
    {"name", "<tr class=\"scriptlist\"  valign=\"top\">\n\n<td class=\"scriptErrNum\"></td>\n"
             "<td>\n2</td>\n<td>\n0</td>\n<td>\n0</td>\n<td>\n&nbsp;Txt</td>\n"
             "<td>\n<a href=\"f1_F4.html\"\n target=\"f1_Detl_Xref_Panel\">\n(1)</a>\n\n</td>\n"
             "<td>\nname</td>\n</tr>\n"},
    {"Name", "<tr class=\"scriptlist\"  valign=\"top\">\n\n<td class=\"scriptErrNum\"></td>\n"
             "<td>\n0</td>\n<td>\n0</td>\n<td>\n1</td>\n<td>\n&nbsp;gTxt</td>\n"
             "<td>\n<a href=\"f1_F5.html\"\n target=\"f1_Detl_Xref_Panel\">\n(2)</a>\n\n</td>\n"
             "<td>\nName</td>\n</tr>\n"},
    {"Status",
     "<tr class=\"scriptlist\"  valign=\"top\">\n\n<td class=\"scriptErrNum\">&bull;</td>\n"
     "<td>\n0</td>\n<td>\n2</td>\n<td>\n0</td>\n<td>\n&nbsp;cTxt</td>\n"
     "<td>\n<a href=\"f1_F6.html\"\n target=\"f1_Detl_Xref_Panel\">\n(-7)</a>\n\n</td>\n"
     "<td>\nStatus</td>\n</tr>\n"},
};

// Each entry gives a sortable column's page suffix, header text, alignment and head mode; the mode
// is the one field_pages gives the same suffix, so "_Fields_ID.html" is 7 in both. The Custom (0)
// and GTL (4) pages have no column entry here.
const std::vector<expected::Column> field_columns = {
    {"_Fields_Err.html", "Err", "center", 1},
    {"_Fields_UsedBy.html", "Used<br/>By", "right", 2},
    {"_Fields_Uses.html", "Uses", "right", 3},
    {"_Fields_SetBy.html", "SetBy", "right", 5},
    {"_Fields_Type.html", "Type", "left", 6},
    {"_Fields_ID.html", "ID&nbsp;", "right", 7},
    {"_Fields_Name.html", "&nbsp;Name", "left", 8},
};

// The colgroups make one centred column, four right-aligned, one left-aligned and one of any
// width; n is the file number shown in the head, and mode picks the selected column.
std::string field_table_head(const std::string& n, int mode) {
    return expected::table_head(n,
                                "<colgroup span = \"1\" width=\"10\" align=\"center\">\n"
                                "<colgroup span = \"4\" width=\"10\" align=\"right\">\n"
                                "<colgroup span = \"1\" width=\"10\" align=\"left\">\n"
                                "<colgroup width=\"*\" align=\"left\">\n",
                                "_Fields_Custom.html", "8", field_columns, mode);
}

// One expected page: its file name suffix, the head mode that marks its column, and the names of
// shop_rows in the order the page must list them.
struct PageCase {
    const char* suffix;
    int head_mode;
    std::vector<std::string> order;
};

// The orders, worked out from the fields' values (see the fixture): names compare without case,
// then by ID; "name" (ID 1) before "Name" (ID 2).
const PageCase field_pages[] = {
    {"_Fields_ID.html", 7, {"Status", "name", "Name", "Net", "Tax", "Total"}},
    {"_Fields_Custom.html", 0, {"Total", "Net", "Tax", "name", "Name", "Status"}},
    {"_Fields_Name.html", 8, {"name", "Name", "Net", "Status", "Tax", "Total"}},
    {"_Fields_Err.html", 1, {"Status", "name", "Name", "Net", "Tax", "Total"}},
    {"_Fields_UsedBy.html", 2, {"name", "Net", "Tax", "Total", "Name", "Status"}},
    {"_Fields_Uses.html", 3, {"Status", "Total", "Net", "Tax", "name", "Name"}},
    {"_Fields_GTL.html", 4, {"name", "Name", "Net", "Status", "Tax", "Total"}},
    {"_Fields_SetBy.html", 5, {"Name", "Total", "name", "Net", "Status", "Tax"}},
    {"_Fields_Type.html", 6, {"name", "Status", "Net", "Tax", "Total", "Name"}},
};

// One flag per output kind, passed to list_head; all four are on for Shop.
const bool shop_outputs[4] = {true, true, true, true};
// Stock's flags differ from Shop's: only the third is on.
const bool stock_outputs[4] = {false, false, true, false};

// Writes every field list page of Shop, then rebuilds each expected page from the head, the table
// head for the page's mode, the rows of field_pages in order and the tail, and compares it with
// crlf applied to match the file's line ends.
TEST_F(ShopProject, EachFieldListPageHoldsTheFieldsInItsOrder) {
    write_field_lists(*shop());
    for (const PageCase& c : field_pages) {
        std::string want = expected::list_head("1", "Shop", "Field", shop_outputs) +
                           field_table_head("1", c.head_mode);
        // Worked example, the UsedBy page: the counts are name 2, Net 2, Tax 2, Total 1, Name 0,
        // Status 0, so the page runs from most to fewest users, with ties kept in name order.
        for (const std::string& name : c.order)
            want += shop_rows.at(name);
        // The tail takes true on pages that hold rows; the message page below passes false.
        want += expected::list_tail(true);
        // The suffix is streamed so that a failure names the page that differs.
        EXPECT_EQ(page(std::string("Details/File_1/Field/f1") + c.suffix), crlf(want)) << c.suffix;
    }
}

// Stock writes no field detail pages, so its ID link goes to the shared placeholder frameset with
// Stock's target. The blank line then sits after the closing cell, not before it as in a linked
// row.
TEST_F(ShopProject, FieldRowsOfAFileWithoutFieldPagesLinkToThePlaceholder) {
    write_field_lists(*stock());
    const std::string row = "<tr class=\"scriptlist\"  valign=\"top\">\n\n"
                            "<td class=\"scriptErrNum\"></td>\n"
                            "<td>\n3</td>\n<td>\n0</td>\n<td>\n0</td>\n<td>\n&nbsp;Txt</td>\n"
                            "<td>\n<a href=\"../../html/DummyFieldFrameset.html\"\n"
                            " target=\"f2_Detl_Xref_Panel\">\n(1)</a>\n</td>\n\n"
                            "<td>\nCode</td>\n</tr>\n";
    // The head takes Stock's own flags, not Shop's.
    std::string head = expected::list_head("2", "Stock", "Field", stock_outputs);
    // Only the Type page (mode 6) is checked; the single row needs no order.
    EXPECT_EQ(page("Details/File_2/Field/f2_Fields_Type.html"),
              crlf(head + field_table_head("2", 6) + row + expected::list_tail(true)));
}

// File 3 is added with no fields, so only the Custom page with its message is written.
TEST_F(ShopProject, AFileWithoutFieldsGetsOnlyTheMessagePage) {
    FmpFile* empty = insert_file("Empty", 3);
    // The folder is made first so that the writer has a place for the message page.
    folder.make_folder("root/Details/File_3/Field");
    write_field_lists(*empty);
    const bool outputs[4] = {false, false, false, false};
    EXPECT_EQ(page("Details/File_3/Field/f3_Fields_Custom.html"),
              crlf(expected::list_head("3", "Empty", "Field", outputs) +
                   "<p class=\"scriptlist\">\n<strong>\n"
                   "No Field Definition input was processed for this file. \n"
                   "Refer to the Quorvane Log for further information.\n"
                   "</strong></p>\n\n" +
                   expected::list_tail(false)));
    // Every page other than Custom (head mode 0) must be absent, which shows that no sorted pages
    // are written for an empty file.
    for (const PageCase& c : field_pages) {
        if (c.head_mode != 0) {
            EXPECT_FALSE(folder.exists(std::string("root/Details/File_3/Field/f3") + c.suffix));
        }
    }
}

} // namespace
} // namespace qv::test

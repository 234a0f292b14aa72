// The relationship list pages of the shop project, compared byte for byte with pages put together
// by hand: list head, table head with the page's column selected, the rows in the page's order,
// tail.

#include "diagnostics/reporter.h"
#include "html/pages/lists/relation_list.h"
#include "model/file_actions.h"
#include "tests/html/pages/expected_pages.h"
#include "tests/html/pages/shop_fixture.h"
#include "tests/support/console_capture.h"

#include <map>
#include <string>
#include <vector>

namespace qv::test {
namespace {

// Each row is keyed by relationship name. Archive Link's related file cell holds the error span
// instead of a file name, and lost match alone carries the bullet.
const std::map<std::string, std::string> relation_rows = {
    {"O'Brien", "<tr class=\"scriptlist\"  valign=\"top\">\n\n<td class=\"scriptErrNum\"></td>\n"
                "<td>\n2</td>\n<td>\n<a href=\"f1_R1.html\"\n target=\"f1_Detl_Xref_Panel\">\n"
                "(30)</a>\n\n</td>\n<td>\nO'Brien</td>\n<td>\nStock</td>\n</tr>\n"},
    {"Archive Link",
     "<tr class=\"scriptlist\"  valign=\"top\">\n\n<td class=\"scriptErrNum\"></td>\n"
     "<td>\n0</td>\n<td>\n<a href=\"f1_R2.html\"\n target=\"f1_Detl_Xref_Panel\">\n"
     "(32)</a>\n\n</td>\n<td>\nArchive Link</td>\n<td>\n<span class=\"hasMissingFile\">\n"
     "RELATED FILE ERR</span></td>\n</tr>\n"},
    {"lost match",
     "<tr class=\"scriptlist\"  valign=\"top\">\n\n<td class=\"scriptErrNum\">&bull;</td>\n"
     "<td>\n0</td>\n<td>\n<a href=\"f1_R3.html\"\n target=\"f1_Detl_Xref_Panel\">\n"
     "(31)</a>\n\n</td>\n<td>\nlost match</td>\n<td>\nStock</td>\n</tr>\n"},
};

// Each entry gives a column's page suffix, header text, alignment and head mode, matching the
// modes in relation_pages.
const std::vector<expected::Column> relation_columns = {
    {"_Relations_Err.html", "Err", "center", 1},
    {"_Relations_UsedBy.html", "Used<br/>By", "right", 2},
    {"_Relations_ID.html", "ID&nbsp;", "right", 3},
    {"_Relations_Name.html", "&nbsp;Name", "left", 4},
    {"_Relations_RFile.html", "Related<br/>File", "left", 5},
};

// The colgroups make one centred column, two right-aligned and two left-aligned; the file number
// is fixed at 1 because only Shop has relationships.
std::string relation_table_head(int mode) {
    return expected::table_head("1",
                                "<colgroup span = \"1\" width=\"10\" align=\"center\">\n"
                                "<colgroup span = \"2\" width=\"10\" align=\"right\">\n"
                                "<colgroup span = \"2\" width=\"*,*\" align=\"left\">\n",
                                "_Relations_Custom.html", "5", relation_columns, mode);
}

// One expected page: its suffix, its head mode, and the relation_rows names in the order the page
// shows them.
struct PageCase {
    const char* suffix;
    int head_mode;
    std::vector<std::string> order;
};
// For example, the ID page follows 30, 31 and 32. RFile puts the two Stock rows first (lost match
// before O'Brien by name), then Archive Link, whose file is missing. Err puts the bulleted lost
// match first.
const PageCase relation_pages[] = {
    {"_Relations_ID.html", 3, {"O'Brien", "lost match", "Archive Link"}},
    {"_Relations_Custom.html", 0, {"O'Brien", "Archive Link", "lost match"}},
    {"_Relations_Name.html", 4, {"Archive Link", "lost match", "O'Brien"}},
    {"_Relations_Err.html", 1, {"lost match", "Archive Link", "O'Brien"}},
    {"_Relations_UsedBy.html", 2, {"O'Brien", "Archive Link", "lost match"}},
    {"_Relations_RFile.html", 5, {"lost match", "O'Brien", "Archive Link"}},
};

// All four output flags are on for Shop.
const bool shop_outputs[4] = {true, true, true, true};

// Writes every relationship page of Shop and compares each with its head, table head for the
// page's mode, rows in order and tail.
TEST_F(ShopProject, EachRelationshipListPageHoldsTheRelationshipsInItsOrder) {
    write_relation_lists(*shop());
    for (const PageCase& c : relation_pages) {
        std::string want = expected::list_head("1", "Shop", "Relation", shop_outputs) +
                           relation_table_head(c.head_mode);
        for (const std::string& name : c.order)
            want += relation_rows.at(name);
        want += expected::list_tail(true);
        EXPECT_EQ(page(std::string("Details/File_1/Relation/f1") + c.suffix), crlf(want))
            << c.suffix;
    }
}

// Stock has no relationships, so only the Custom page with its notice is written; the ID page must
// not exist.
TEST_F(ShopProject, AFileWithoutRelationshipsGetsOnlyTheMessagePage) {
    write_relation_lists(*stock());
    // Only Stock's third output flag is on, which is why its head differs from Shop's.
    const bool outputs[4] = {false, false, true, false};
    EXPECT_EQ(page("Details/File_2/Relation/f2_Relations_Custom.html"),
              crlf(expected::list_head("2", "Stock", "Relation", outputs) +
                   "<p class=\"scriptlist\">\n<strong>\n"
                   "No Relationships were processed for this file. \n</strong></p>\n\n" +
                   expected::list_tail(false)));
    EXPECT_FALSE(folder.exists("root/Details/File_2/Relation/f2_Relations_ID.html"));
}

// With relationship output off, only the ID cell of O'Brien's row is searched for; it must link to
// the placeholder.
TEST_F(ShopProject, ListRowsOfAFileWithoutRelationshipPagesLinkToThePlaceholder) {
    shop()->relation_output = false;
    write_relation_lists(*shop());
    const std::string page_text = page("Details/File_1/Relation/f1_Relations_Custom.html");
    EXPECT_NE(page_text.find(crlf("<td>\n<a href=\"../../html/DummyRelationFrameset.html\"\n"
                                  " target=\"f1_Detl_Xref_Panel\">\n(30)</a>\n</td>\n\n"
                                  "<td>\nO'Brien</td>\n")),
              std::string::npos);
}

// A relationship list that a file's relationship count cannot hold: the ones beyond it are left
// out, each with error 735.
TEST_F(ShopProject, RelationshipsBeyondTheFilesCountAreReportedAndLeftOut) {
    // Captures what the writer prints to the error stream so the message can be compared exactly.
    ConsoleCapture console;
    // Three relationships against a count of 2 leaves one over, which gives exactly one error 735,
    // naming O'Brien.
    shop()->relation_count = 2;
    write_relation_lists(*shop());
    EXPECT_EQ(console.err(), "\n*** Error 735: relation count of: 2 exceeded in relation list, "
                             "file: Shop\n               relation: O'Brien\n\n");
    EXPECT_EQ(error_count, 1);
    // The Name page must lack the relationship that was left out but still hold the others, such
    // as lost match.
    const std::string page_text = page("Details/File_1/Relation/f1_Relations_Name.html");
    EXPECT_EQ(page_text.find("O'Brien"), std::string::npos);
    EXPECT_NE(page_text.find("lost match"), std::string::npos);
}

} // namespace
} // namespace qv::test

// The three detail pages of the calculation field "Total" of the shop project, compared byte for
// byte with pages put together by hand. Its cascade meets a repeated field and a cycle (Net and Tax
// use each other), reaches the nesting limit on the first branch and the output limit (9) on the
// second.

#include "diagnostics/reporter.h"
#include "html/framework/detail_frame.h"
#include "html/framework/field_rows.h"
#include "html/pages/details/field_details.h"
#include "model/registration.h"
#include "settings/program_sets.h"
#include "settings/run_state.h"
#include "tests/html/pages/expected_pages.h"
#include "tests/html/pages/shop_fixture.h"
#include "tests/support/console_capture.h"
#include "tests/support/model/model_fixture.h"

#include <sstream>
#include <string>
#include <vector>

namespace qv::test {
namespace {

const std::string total_title = "Shop: Total (5)";
const std::string more_refs_note =
    "<em class=\"morecalls\">\n(more references at the next level)</em><br/><br/>\n\n";
const std::string limit_note = "<br/><em class=\"morecalls\">\n(cascade limit exceeded: processing "
                               "terminated for this object)</em><br/><br/>\n\n";

// The field link of Shop's field with custom order k and the given ID.
std::string shop_field_link(const std::string& k, const std::string& id) {
    return expected::object_link("../../../Details/File_1/Field/f1_F" + k + ".html", "1", id);
}

// The internal link from Total's details panel to the block of 1_F<k>.
std::string internal_link(const std::string& k, const std::string& name) {
    return "\n<a href=\"f1_F1_D.html#1_F" + k +
           "\" target=\"f1_Detl_Panel\"  class=\"slink_internal\">\n" + name + "</a>\n";
}

// One cascade line at `level` for Shop's field k.
std::string cascade_line(int level, const std::string& k, const std::string& name,
                         const std::string& id) {
    return "\n<span class=\"xref" + std::to_string(level + 1) + "\">\n" + internal_link(k, name) +
           shop_field_link(k, id) + "</span><br/>\n";
}

class FieldDetails : public ShopProject {
  protected:
    // A calculation field's block on Total's details panel: anchor, name table (the field's own
    // definition rows after the ID link), the formula.
    std::string block(const std::string& k, std::int64_t id) {
        FieldObject* f = field(shop(), id);
        return "<a name=\"1_F" + k +
               "\"></a>\n<table>\n<tr valign=\"top\">\n<td class=\"label\">\nField Name:</td>\n"
               "<td>\n" +
               f->name +
               "</td>\n</tr>\n<tr valign=\"top\">\n<td class=\"label\">\nID:</td>\n<td>\n" +
               shop_field_link(k, std::to_string(id)) + f->body_rows +
               "</td>\n</tr>\n</table>\n<blockquote  class=\"scriptline1\">\n= " +
               f->formula_display_text + "</blockquote>\n<hr/>\n";
    }

    /// Writes Total's pages; returns what went to the error stream.
    std::string write_total_pages() {
        ConsoleCapture console;
        write_field_details(field(shop(), 5));
        return console.err();
    }
};

TEST_F(FieldDetails, FramesetShowsBothPanels) {
    write_total_pages();
    EXPECT_EQ(page("Details/File_1/Field/f1_F1.html"),
              crlf(expected::frameset(total_title, "File_1/Field", "f1_F1", "1")));
}

TEST_F(FieldDetails, DetailsPanelHoldsTheBlockOfEveryFieldTheCascadeReachesOnce) {
    write_total_pages();
    const std::string want = expected::panel_head(total_title, "f1_Details", "Field", "Details:") +
                             "\n" + "<td class=\"PrevNext\">\n&nbsp;\n" +
                             expected::prev_next("f1_F2.html", "1", "Next &gt;&gt;") +
                             "</td>\n</tr>\n</table>\n\n\n" + expected::caption(total_title) +
                             "\n" + "<hr/>" + block("1", 5) + block("2", 3) + block("3", 4) +
                             html_page_end() + "\n";
    EXPECT_EQ(page("Details/File_1/Field/f1_F1_D.html"), crlf(want));
}

TEST_F(FieldDetails, CrossReferencePanelListsUsersSettersUsesAndTheCascade) {
    const std::string err = write_total_pages();
    const std::string net = shop_field_link("2", "3");
    const std::string tax = shop_field_link("3", "4");
    std::string want =
        expected::panel_head(total_title, "f1_Detl_Panel", "Field", "Cross-Reference:") +
        "</tr>\n</table>\n\n\n" + expected::caption(total_title) + "<hr/>\n" +
        expected::section("Used By") + expected::sub("Scripts") +
        expected::entry(
            "", "Post",
            expected::object_link("../../../Details/File_1/Script/f1_S1.html", "1", "20")) +
        expected::sub("Fields") + expected::none_note() + expected::sub("Relationships") +
        expected::none_note() + expected::sub("Layouts") + expected::none_note() +
        expected::section("Set By") + expected::sub("Scripts") +
        expected::entry(
            "<strong>Stock: </strong>", "Restock",
            expected::object_link("../../../Details/File_2/Script/f2_S1.html", "2", "7")) +
        expected::section("Uses") + expected::sub("Fields") + "<span class=\"xref3\">\n\n" +
        internal_link("2", "Net") + net + "<br/>\n</span>\n" + "<span class=\"xref3\">\n\n" +
        internal_link("3", "Tax") + tax + "<br/>\n</span>\n" + expected::sub("Relationships") +
        expected::none_note() + "\n<hr/>\n" + expected::section("Cascading Field References") +
        "\n";
    // Total, then Net and Tax in turn down to the nesting limit (count 8), then Tax below Total
    // (count 9) and Net below it, refused at the limit of 9.
    want += cascade_line(0, "1", "Total", "5");
    for (int level = 1; level <= 9; ++level)
        want += level % 2 == 1 ? cascade_line(level, "2", "Net", "3")
                               : cascade_line(level, "3", "Tax", "4");
    want += more_refs_note;
    want += cascade_line(1, "3", "Tax", "4");
    want += cascade_line(2, "2", "Net", "3");
    want += limit_note;
    want += "\n<br/><hr/>" + html_page_end() + "\n";
    EXPECT_EQ(page("Details/File_1/Field/f1_F1_X.html"), crlf(want));

    EXPECT_EQ(err, "\n*** Error 826: during cross-reference processing\n"
                   "               of field: Total,\n"
                   "               cascade limit of 9 was exceeded.\n\n");
    EXPECT_EQ(error_count, 1);
    EXPECT_EQ(field(shop(), 5)->cascade_count, 9);
    EXPECT_EQ(max_cascade_depth, 9);
    EXPECT_TRUE(cascade_visited.empty());
}

TEST_F(FieldDetails, AFieldThatUsesNoFieldGetsItsOwnBlockAndNoCascade) {
    write_field_details(field(shop(), 2));
    const std::string title = "Shop: Name (2)";
    FieldObject* name = field(shop(), 2);
    const std::string want =
        expected::panel_head(title, "f1_Details", "Field", "Details:") + "\n" +
        "<td class=\"PrevNext\">\n" + expected::prev_next("f1_F4.html", "1", "&lt;&lt; Prev") +
        "&nbsp;\n" + expected::prev_next("f1_F6.html", "1", "Next &gt;&gt;") +
        "</td>\n</tr>\n</table>\n\n\n" + expected::caption(title) + "\n" +
        "<hr/><a name=\"1_F5\"></a>\n<table>\n<tr valign=\"top\">\n<td class=\"label\">\n"
        "Field Name:</td>\n<td>\nName</td>\n</tr>\n<tr valign=\"top\">\n<td class=\"label\">\n"
        "ID:</td>\n<td>\n" +
        shop_field_link("5", "2") + name->body_rows +
        "</td>\n</tr>\n</table>\n<blockquote  class=\"scriptline1\">\n</blockquote>\n<hr/>\n" +
        html_page_end() + "\n";
    EXPECT_EQ(page("Details/File_1/Field/f1_F5_D.html"), crlf(want));
    const std::string xref = page("Details/File_1/Field/f1_F5_X.html");
    EXPECT_EQ(xref.find("Cascading Field References"), std::string::npos);
    EXPECT_NE(xref.find(crlf(
                  expected::section("Set By") + expected::sub("Scripts") +
                  expected::entry("", "Post",
                                  expected::object_link("../../../Details/File_1/Script/f1_S1.html",
                                                        "1", "20")))),
              std::string::npos);
}

// "Status" uses Stock's "Code" through a relationship: its cascade line names Stock in bold and
// links to the placeholder (Stock writes no field pages); its block on Status's details panel
// carries the file prefix; its relationship is listed under Uses.
TEST_F(FieldDetails, AFieldOfAnotherFileInTheCascade) {
    write_field_details(field(shop(), -7));
    const std::string xref = page("Details/File_1/Field/f1_F6_X.html");
    EXPECT_NE(
        xref.find(crlf("\n<span class=\"xref2\">\n\n<a href=\"f1_F6_D.html#2_F1\" "
                       "target=\"f1_Detl_Panel\"  class=\"slink_internal\">\n"
                       "<strong>Stock:</strong>Code</a>\n" +
                       expected::object_link("../../html/DummyScriptFrameset.html", "2", "1") +
                       "</span><br/>\n")),
        std::string::npos)
        << xref;
    EXPECT_NE(xref.find(crlf(
                  expected::sub("Relationships") +
                  expected::entry("", "O'Brien",
                                  expected::object_link(
                                      "../../../Details/File_1/Relation/f1_R1.html", "1", "30")))),
              std::string::npos)
        << xref;
    const std::string details = page("Details/File_1/Field/f1_F6_D.html");
    EXPECT_NE(details.find(crlf("<a name=\"2_F1\"></a>\n<table>\n<tr valign=\"top\">\n"
                                "<td class=\"label\">\nField Name:</td>\n<td>\n"
                                "<strong>Stock: </strong>Code</td>\n")),
              std::string::npos)
        << details;
    EXPECT_EQ(field(shop(), -7)->cascade_count, 1);
}

// A chain of calculations F1 -> F2 -> ... -> F10 in "Shop" and on to F11 in "Stock", whose field
// pages are off: from F1 the cascade stops at F10 (level 9), whose formula links to F11 on the
// same page; F11 has no block, so the panel ends with a closing list that holds its anchor.
class FieldCascadeCut : public ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        list_files("Shop", "Stock");
        file("Shop")->field_output = true;
        for (int id = 1; id <= 10; ++id)
            chain.push_back(add_field_for(file("Shop"), id));
        chain.push_back(add_field_for(file("Stock"), 11));
        for (std::size_t i = 0; i + 1 < chain.size(); ++i)
            register_calc_field_use(chain[i], chain[i + 1]);
    }
    std::vector<FieldObject*> chain;
    std::ostringstream details;
    std::ostringstream xref;
};

const std::string fields_list_head =
    "<p class=\"sectionheader\">\nFields Beyond the Cascade</p>\n<em class=\"morecalls\">\n(the "
    "cascade stopped before these: each opens on its own page)</em><br/>\n";

TEST_F(FieldCascadeCut, AtTheNestingLimitTheFieldTheLastBlockUsesIsListed) {
    EXPECT_EQ(write_field_cascade(*chain[0], details, xref), 8);
    std::string blocks;
    for (int i = 0; i < 10; ++i)
        blocks += field_block(*chain[0], *chain[static_cast<std::size_t>(i)]);
    EXPECT_EQ(details.str(), blocks + fields_list_head +
                                 "<a name=\"2_F1\"></a>\n<strong>Stock: </strong>F11\n"
                                 "<a href=\"../../html/DummyScriptFrameset.html\"\n"
                                 " target=\"f2_Detl_Xref_Panel\">\n(11)</a><br/>\n");
}

TEST_F(FieldCascadeCut, AtTheOutputLimitEveryFieldTheBlocksUseWithoutABlockIsListedOnce) {
    // F2 uses F3 and F4, F3 uses F4 and F5, F4 uses F5: with a limit of 1 only F2 is expanded, so
    // F3 and F4 get blocks, and F5, which their formulas link to, is listed once.
    register_calc_field_use(chain[1], chain[3]);
    register_calc_field_use(chain[2], chain[4]);
    output_limit = 1;
    {
        ConsoleCapture console;
        EXPECT_EQ(write_field_cascade(*chain[0], details, xref), 1);
    }
    EXPECT_EQ(details.str(), field_block(*chain[0], *chain[0]) + field_block(*chain[0], *chain[1]) +
                                 field_block(*chain[0], *chain[2]) +
                                 field_block(*chain[0], *chain[3]) + fields_list_head +
                                 "<a name=\"1_F5\"></a>\nF5\n"
                                 "<a href=\"../../../Details/File_1/Field/f1_F5.html\"\n"
                                 " target=\"f1_Detl_Xref_Panel\">\n(5)</a><br/>\n");
}

} // namespace
} // namespace qv::test

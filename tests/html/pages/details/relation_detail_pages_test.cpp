// The relationship detail pages of the shop project, compared byte for byte with pages put
// together by hand. "O'Brien" matches Shop's field "name" with Stock's "Code" (Stock writes no
// field pages), "Archive Link" names a file that is not in the project, "lost match" a parent field
// that Shop does not have.

#include "diagnostics/reporter.h"
#include "html/framework/detail_frame.h"
#include "html/pages/details/relation_details.h"
#include "tests/html/pages/expected_pages.h"
#include "tests/html/pages/shop_fixture.h"
#include "tests/support/console_capture.h"

#include <string>

namespace qv::test {
namespace {

int count_of(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

} // namespace
} // namespace qv::test

namespace qv::test {
namespace {

class RelationDetails : public ShopProject {
  protected:
    void write_pages(const std::string& name) { write_relation_details(relationship(name)); }

    // The details panel head of Shop's relationship k of 3 with the given title.
    static std::string details_head(const std::string& title, int k) {
        std::string text = expected::panel_head(title, "f1_Details", "Relation", "Details:") +
                           "\n" + "<td class=\"PrevNext\">\n";
        if (k > 1)
            text +=
                expected::prev_next("f1_R" + std::to_string(k - 1) + ".html", "1", "&lt;&lt; Prev");
        text += "&nbsp;\n";
        if (k < 3)
            text +=
                expected::prev_next("f1_R" + std::to_string(k + 1) + ".html", "1", "Next &gt;&gt;");
        return text + "</td>\n</tr>\n</table>\n\n\n" + expected::caption(title) + "\n";
    }

    // The name table up to row 4's value.
    static std::string name_table(const std::string& name, const std::string& id,
                                  const std::string& match, const std::string& related) {
        return "<table>\n<tr valign=\"top\">\n<td class=\"label\">\nRelation Name:</td>\n<td>\n" +
               name + "</td>\n</tr>\n<tr valign=\"top\">\n<td class=\"label\">\nID:</td>\n<td>\n(" +
               id +
               ")</td>\n</tr>\n<tr valign=\"top\">\n<td class=\"label\">\nMatch Field:</td>\n"
               "<td>\n" +
               match +
               "</td>\n</tr>\n<tr valign=\"top\">\n<td class=\"label\">\nRelated File:Field:</td>\n"
               "<td>\n" +
               related + "</td>\n</tr>\n</table>\n";
    }

    // The block of a match field; `prefix` before its name.
    std::string block(FieldObject* f, const std::string& stem, const std::string& prefix,
                      const std::string& link) {
        return "<a name=\"" + stem +
               "\"></a>\n<table>\n<tr valign=\"top\">\n<td class=\"label\">\nField Name:</td>\n"
               "<td>\n" +
               prefix + f->display_name() +
               "</td>\n</tr>\n<tr valign=\"top\">\n<td class=\"label\">\nID:</td>\n<td>\n" + link +
               f->body_rows +
               "</td>\n</tr>\n</table>\n<blockquote  class=\"scriptline1\">\n</blockquote>\n"
               "<hr/>\n";
    }

    const std::string name_link =
        expected::object_link("../../../Details/File_1/Field/f1_F4.html", "1", "1");
    const std::string name_anchor =
        "\n<a href=\"#1_F4\" target=\"_self\"  class=\"slink_internal\">\nname</a>\n";
    // Stock writes no field pages: its fields link to the placeholder.
    const std::string code_link =
        expected::object_link("../../html/DummyScriptFrameset.html", "2", "1");
    const std::string code_anchor = "\n<a href=\"#2_F1\" target=\"_self\"  "
                                    "class=\"slink_internal\">\n<strong>Stock:</strong>Code</a>\n";
};

TEST_F(RelationDetails, ANameWithAnApostropheOnAllThreePages) {
    write_pages("O'Brien");
    const std::string title = "Shop: O'Brien (30)";
    EXPECT_EQ(page("Details/File_1/Relation/f1_R1.html"),
              crlf(expected::frameset(title, "File_1/Relation", "f1_R1", "1")));

    const std::string details =
        details_head(title, 1) + "<hr/>" +
        name_table("O'Brien", "30", name_anchor + name_link, code_anchor + code_link) + "<hr/>" +
        expected::section("Master File - Match Field") +
        block(field(shop(), 1), "1_F4", "", name_link) +
        expected::section("Related File - Match Field") +
        block(field(stock(), 1), "2_F1", "<strong>Stock: </strong>", code_link) + html_page_end() +
        "\n";
    EXPECT_EQ(page("Details/File_1/Relation/f1_R1_D.html"), crlf(details));

    const std::string xref =
        expected::panel_head(title, "f1_Detl_Panel", "Relation", "Cross-Reference:") +
        "</tr>\n</table>\n\n\n" + expected::caption(title) + "<hr/>\n" +
        expected::section("Used By") + expected::sub("Scripts") +
        expected::entry(
            "", "Post",
            expected::object_link("../../../Details/File_1/Script/f1_S1.html", "1", "20")) +
        expected::sub("Fields") +
        expected::entry(
            "", "Status",
            expected::object_link("../../../Details/File_1/Field/f1_F6.html", "1", "-7")) +
        expected::sub("Layouts") + expected::none_note() + "\n<hr/>" + html_page_end() + "\n";
    EXPECT_EQ(page("Details/File_1/Relation/f1_R1_X.html"), crlf(xref));
}

TEST_F(RelationDetails, ARelatedFileNotInTheProjectShowsItsStoredTextAndNoRelatedBlock) {
    write_pages("Archive Link");
    const std::string title = "Shop: Archive Link (32)";
    const std::string details =
        details_head(title, 2) + "<hr/>" +
        name_table("Archive Link", "32", name_anchor + name_link,
                   "<span class=\"hasMissingFile\">\n<strong>Archive: </strong></span>"
                   "<span class=\"hasMissingFile\">\nOld</span>") +
        "<hr/>" + expected::section("Master File - Match Field") +
        block(field(shop(), 1), "1_F4", "", name_link) + html_page_end() + "\n";
    EXPECT_EQ(page("Details/File_1/Relation/f1_R2_D.html"), crlf(details));
    // Nothing uses it.
    const std::string xref = page("Details/File_1/Relation/f1_R2_X.html");
    EXPECT_NE(
        xref.find(crlf(expected::section("Used By") + expected::sub("Scripts") +
                       expected::none_note() + expected::sub("Fields") + expected::none_note() +
                       expected::sub("Layouts") + expected::none_note() + "\n<hr/>")),
        std::string::npos);
}

// The related match field is known though the parent is not: its block is still written, so the
// link of the name table's fourth row finds its anchor.
TEST_F(RelationDetails, AMissingParentFieldStillGetsTheRelatedBlock) {
    write_pages("lost match");
    const std::string title = "Shop: lost match (31)";
    const std::string details =
        details_head(title, 3) + "<hr/>" +
        name_table("lost match", "31",
                   "<strong>Shop: </strong><span class=\"scripterror\">\nGone</span>",
                   code_anchor + code_link) +
        "<hr/>" + expected::section("Related File - Match Field") +
        block(field(stock(), 1), "2_F1", "<strong>Stock: </strong>", code_link) + html_page_end() +
        "\n";
    EXPECT_EQ(page("Details/File_1/Relation/f1_R3_D.html"), crlf(details));
}

// A calculated match field links, in its formula, to the blocks of the fields it uses: they are
// written below the match fields, each once (Net and Tax use each other), so every same-page link
// finds its anchor.
TEST_F(RelationDetails, FieldsThatACalculatedMatchFieldUsesGetTheirBlocks) {
    relationship("Archive Link")->parent_match_field = field(shop(), 5); // Total = Net + Tax
    write_pages("Archive Link");
    const std::string details = page("Details/File_1/Relation/f1_R2_D.html");
    const std::string used = crlf(expected::section("Fields Used by the Match Fields"));
    ASSERT_NE(details.find(used), std::string::npos);
    for (const char* stem : {"1_F1", "1_F2", "1_F3"})
        EXPECT_EQ(count_of(details, std::string("<a name=\"") + stem + "\"></a>"), 1) << stem;
    for (std::size_t at = details.find("href=\"#"); at != std::string::npos;
         at = details.find("href=\"#", at + 1)) {
        const std::string stem = details.substr(at + 7, details.find('"', at + 7) - at - 7);
        EXPECT_NE(details.find("<a name=\"" + stem + "\"></a>"), std::string::npos) << stem;
    }
    EXPECT_LT(details.find(used), details.find("<a name=\"1_F2\"></a>"));
}

} // namespace
} // namespace qv::test

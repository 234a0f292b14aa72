// Cross-reference entries, internal links, file prefixes, field rows and blocks, and the frame of
// the detail pages (page prefix, caption, prev/next cell, frameset, panel heads), for hand-built
// models. Expected texts are written out from the page layouts piece by piece.
#include "html/framework/detail_frame.h"
#include "html/framework/field_rows.h"
#include "html/framework/panel_snippets.h"
#include "html/framework/xref_entries.h"
#include "html/markup/page_markup.h"
#include "model/report_tree.h"
#include "tests/support/model/model_fixture.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// The fixture lists five files, which are numbered in list order. Sales is therefore file 1 and
// Billing file 3, as the f1_ and f3_ names in the expected texts show.
class XrefEntries : public test::ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        list_files("Sales", "Other", "Billing", "Four", "Stock");
        sales = file("Sales");
        billing = file("Billing");
        // Sales writes script and field detail pages, while Billing's objects link to placeholder
        // framesets in these tests.
        sales->script_output = sales->field_output = true;
        // Scripts S1 to S15 get IDs 101 to 115 and take their stems from the order they were
        // added, so scripts[11] is S12 with stem 1_S12.
        for (int i = 1; i <= 15; ++i)
            scripts.push_back(add_script(sales, "S" + std::to_string(i), 100 + i));
        // Renaming the fifteenth script changes its text but keeps its stem 1_S15, and it shares
        // its name with a Billing script for the file-qualified case.
        scripts[14]->name = "Print Invoice";
        other_script = add_script(billing, "X", 7);
        add_script(billing, "Print Invoice", 8);
        // Fields F1 to F12 get IDs 1034 to 1045, so fields[8] is F9 with ID 1042.
        for (int i = 1; i <= 12; ++i)
            fields.push_back(add_field(sales, "F" + std::to_string(i), 1033 + i));
    }
    FmpFile* sales = nullptr;
    FmpFile* billing = nullptr;
    std::vector<ScriptObject*> scripts;
    std::vector<FieldObject*> fields;
    ScriptObject* other_script = nullptr;
};

TEST_F(XrefEntries, InternalLinkNamesThePageObjectsPanelAndTheLinkedStem) {
    // The href names the detail panel of the script being shown (f1_S12_D.html), and its anchor is
    // the stem of the linked script, so the link jumps within that panel.
    EXPECT_EQ(
        script_internal_link(*scripts[11], *scripts[14], DisplayMode::Name),
        "\n<a href=\"f1_S12_D.html#1_S15\" target=\"f1_Detl_Panel\"  class=\"slink_internal\">"
        "\nPrint Invoice</a>\n");
    // Billing's second script, found by ID 8, has stem 3_S2 from its file number and its place in
    // Billing.
    ScriptObject* billing_invoice = find_script_by_id(billing->script_tree, 8);
    EXPECT_EQ(script_internal_link(*scripts[11], *billing_invoice, DisplayMode::FileAndName),
              "\n<a href=\"f1_S12_D.html#3_S2\" target=\"f1_Detl_Panel\"  class=\"slink_internal\">"
              "\n<strong>Billing:</strong>Print Invoice</a>\n");
    EXPECT_EQ(field_internal_link(*fields[6], *fields[8], DisplayMode::Id),
              "\n<a href=\"f1_F7_D.html#1_F9\" target=\"f1_Detl_Panel\"  class=\"slink_internal\">"
              "\n(1042)</a>\n");
}

TEST_F(XrefEntries, EntriesInBothFormsAndTheNoneLine) {
    // The page is S1 of Sales, so its own-page links are written from three folders below the
    // report root.
    const XrefPage page{sales, scripts[0]};
    const std::string own_link = "<a href=\"../../../Details/File_1/Script/f1_S2.html\"\n"
                                 " target=\"f1_Detl_Xref_Panel\">\n(102)</a>";
    // The named form shows the name, then a link whose text is the ID. The details form puts an
    // internal link into the page's detail panel in place of the name.
    EXPECT_EQ(xref_entry(*scripts[1], page, XrefEntryMode::named),
              "<span class=\"xref3\">\n\nS2\n" + own_link + "<br/>\n</span>\n");
    EXPECT_EQ(xref_entry(*scripts[1], page, XrefEntryMode::details_link),
              "<span class=\"xref3\">\n\n" +
                  script_internal_link(*scripts[0], *scripts[1], DisplayMode::Name) + own_link +
                  "<br/>\n</span>\n");
    // Billing's scripts have no detail pages: the link goes to the placeholder frameset.
    const std::string other_link = "<a href=\"../../html/DummyScriptFrameset.html\"\n"
                                   " target=\"f3_Detl_Xref_Panel\">\n(7)</a>";
    // An object from a file other than the page's gets a bold file prefix, and its link targets
    // its own file's panel (f3).
    EXPECT_EQ(xref_entry(*other_script, page, XrefEntryMode::named),
              "<span class=\"xref3\">\n\n<strong>Billing: </strong>X\n" + other_link +
                  "<br/>\n</span>\n");
    EXPECT_EQ(xref_entry(*other_script, page, XrefEntryMode::details_link),
              "<span class=\"xref3\">\n\n" +
                  script_internal_link(*scripts[0], *other_script, DisplayMode::FileAndName) +
                  other_link + "<br/>\n</span>\n");
    // A layout or relationship asked for in the details form takes the named form.
    LayoutObject* layout = add_layout(billing, "Entry &amp; Edit", 9);
    EXPECT_EQ(xref_entry(*layout, page, XrefEntryMode::details_link),
              xref_entry(*layout, page, XrefEntryMode::named));
    // A relationship's link also points at the script placeholder frameset, with its ID 4 as text.
    RelationObject* relation = add_relation(billing, "Lines", 4);
    EXPECT_EQ(xref_entry(*relation, page, XrefEntryMode::named),
              "<span class=\"xref3\">\n\n<strong>Billing: </strong>Lines\n"
              "<a href=\"../../html/DummyScriptFrameset.html\"\n target=\"f3_Detl_Xref_Panel\">\n"
              "(4)</a><br/>\n</span>\n");
    // The none line nests the class span in the entry span and closes both spans at its end.
    EXPECT_EQ(xref_none_line(), "<span class=\"xref3\">\n<span class=\"usedByRefNone\">\n"
                                "-- None --<br/>\n</span></span>\n");
    // No prefix is written when the object lies in the given file. fields[0] lies in Sales, so
    // against Billing it gets the Sales prefix with a trailing space.
    EXPECT_EQ(file_prefix(billing, *other_script), "");
    EXPECT_EQ(field_file_prefix(billing, *fields[0]), "<strong>Sales: </strong>");
}

TEST_F(XrefEntries, FieldDetailsLinkAndListRows) {
    FieldObject& f = *fields[11];
    EXPECT_EQ(field_details_link(f),
              "<a href=\"f1_F12.html\"\n target=\"f1_Detl_Xref_Panel\">\n(1045)</a>\n\n");
    // The counts are written in the order used by, uses, set by, and a zero is written as 0. The
    // type code then follows a non-breaking space.
    f.type_code = "cNum";
    f.used_by_count = 2;
    f.uses_count = 0;
    f.set_by_count = 11;
    // The display name keeps its apostrophe as set and fills the last cell.
    f.set_display_name("Total's");
    const std::string start = "<tr class=\"scriptlist\"  valign=\"top\">\n\n";
    const std::string counts = "<td>\n2</td>\n<td>\n0</td>\n<td>\n11</td>\n<td>\n&nbsp;cNum</td>\n";
    EXPECT_EQ(field_list_row(f), start + "<td class=\"scriptErrNum\"></td>\n" + counts + "<td>\n" +
                                     field_details_link(f) + "</td>\n" +
                                     "<td>\nTotal's</td>\n</tr>\n");
    // With Sales' field pages off, the ID cell links to the field placeholder frameset, and its
    // line ends fall differently from the case with pages on.
    sales->field_output = false;
    // The error flag shows as a bullet in the first cell; without the flag that cell is empty.
    f.ew_books().flags[SCR_ERR] = true;
    EXPECT_EQ(field_list_row(f), start + "<td class=\"scriptErrNum\">&bull;</td>\n" + counts +
                                     "<td>\n<a href=\"../../html/DummyFieldFrameset.html\"\n"
                                     " target=\"f1_Detl_Xref_Panel\">\n(1045)</a>\n</td>\n\n" +
                                     "<td>\nTotal's</td>\n</tr>\n");
}

TEST_F(XrefEntries, FieldBlockWithNameTableAndFormula) {
    FieldObject& shown = *fields[11];
    // body_rows follows the ID link directly. It must therefore start by closing the ID cell and
    // row, and leave its own last cell open for the table's closing text.
    shown.body_rows = "</td>\n</tr>\n<tr valign=\"top\"><td class=\"label\">Type:</td>"
                      "<td>Number</td>";
    const std::string link =
        "<a href=\"../../../Details/File_1/Field/f1_F12.html\"\n target=\"f1_Detl_Xref_Panel\">\n"
        "(1045)</a>";
    const std::string table =
        "<table>\n<tr valign=\"top\">\n<td class=\"label\">\nField Name:</td>\n"
        "<td>\nF12</td>\n</tr>\n<tr valign=\"top\">\n<td class=\"label\">\nID:"
        "</td>\n<td>\n" +
        link + shown.body_rows + "</td>\n</tr>\n</table>\n";
    EXPECT_EQ(field_name_table(&shown, &shown), table);
    // The anchor is the stem of the shown field (the second argument), not of the page field. A
    // field that is not a calculation gets an empty blockquote.
    EXPECT_EQ(field_block(*fields[0], shown), "<a name=\"1_F12\"></a>\n" + table +
                                                  "<blockquote  class=\"scriptline1\">\n"
                                                  "</blockquote>\n<hr/>\n");
    // A calculation puts "= " before its formula text, which is used as already encoded.
    shown.is_calculation = true;
    shown.formula_display_text = "A &amp; B";
    EXPECT_NE(field_block(shown, shown).find("class=\"scriptline1\">\n= A &amp; B</blockquote>"),
              std::string::npos);
    // A field from a file other than the page object's file gets its name prefixed with that file.
    FieldObject* foreign = add_field(billing, "Rate", 5);
    EXPECT_NE(field_name_table(&shown, foreign).find("<td>\n<strong>Billing: </strong>Rate</td>"),
              std::string::npos);
    // With no page object, no table is written.
    EXPECT_EQ(field_name_table(nullptr, foreign), "");
}

TEST_F(XrefEntries, PrevNextCellIsBoundedByTheObjectsOfTheFile) {
    auto link = [](int n, const char* text) { return prev_next_link(file("Sales"), "S", n, text); };
    const std::string end = "</td>\n</tr>\n</table>\n\n";
    // The first script has no previous one, so a non-breaking space comes before the Next link to
    // 2. The cell also closes the row and table left open by the head cell.
    EXPECT_EQ(prev_next_row(*scripts[0]),
              "<td class=\"PrevNext\">\n&nbsp;\n" + link(2, "Next &gt;&gt;") + end);
    // S10 links back to 9 and on to 11, with the two links parted by a non-breaking space.
    EXPECT_EQ(prev_next_row(*scripts[9]), "<td class=\"PrevNext\">\n" + link(9, "&lt;&lt; Prev") +
                                              "&nbsp;\n" + link(11, "Next &gt;&gt;") + end);
    // The file's script count can exceed its scripts (a repeated ID): the last one has no Next.
    sales->script_count = 17;
    EXPECT_EQ(prev_next_row(*scripts[14]),
              "<td class=\"PrevNext\">\n" + link(14, "&lt;&lt; Prev") + "&nbsp;\n" + end);
    EXPECT_EQ(link(9, "x"), "<a href=\"f1_S9.html\" \n class=\"slink_prev_next\" "
                            "target=\"f1_Detl_Xref_Panel\">\nx</a>\n");
    FmpFile* four = file("Four");
    // A file's only object has neither neighbour, so its cell holds just the space.
    EXPECT_EQ(prev_next_row(*add_relation(four, "Only", 1)),
              "<td class=\"PrevNext\">\n&nbsp;\n" + end);
}

TEST_F(XrefEntries, PagePlacesCaptionFramesetAndPanelHeads) {
    report_root = "/root";
    ScriptObject& s = *scripts[11];
    // A negative ID is kept and is shown with its sign, as (-5). The page names still come from
    // the stem S12.
    s.id = -5;
    // No report tree is added here: the pages are spelled under the root, in no held folder.
    for (const auto& [ending, path] :
         {std::pair{"", "/root/Details/File_1/Script/f1_S12.html"},
          std::pair{"_D", "/root/Details/File_1/Script/f1_S12_D.html"},
          std::pair{"_X", "/root/Details/File_1/Script/f1_S12_X.html"}}) {
        // The ending goes between the stem and .html: "" gives the frameset, _D the detail panel
        // and _X the cross-reference panel, as the frameset's frames below show.
        const OutputPath page = detail_page_output(s, ending);
        EXPECT_EQ(page.path, path);
        EXPECT_EQ(page.folder, no_report_folder);
        // The name is the path after its folder. "/root/Details/File_1/Script/" has 28 characters,
        // which leaves for example f1_S12_X.html.
        EXPECT_EQ(std::string(page.name()), std::string(path).substr(28));
    }
    // With the tree added, the same page lies in the script folder of the file's folder.
    add_report_tree();
    add_file_folders(*sales);
    const OutputPath page = detail_page_output(s, "_X");
    EXPECT_EQ(page.path, "/root/Details/File_1/Script/f1_S12_X.html");
    EXPECT_EQ(page.folder, kind_report_folder(*sales, ObjectKind::Script));
    // The caption is the file name, the object name and the bracketed ID, in the page subhead
    // class.
    EXPECT_EQ(object_caption(s), "<span class=\"pagesubhead\">\nSales: S12 (-5)</span><br/>\n");
    // The three style sheets are linked from three levels below the root.
    const std::string css =
        "<LINK REL=STYLESHEET TYPE=\"text/css\"\nHREF=\"../../../Details/html/quorvaneCore.css\">\n"
        "<LINK REL=STYLESHEET TYPE=\"text/css\"\n"
        "HREF=\"../../../Details/html/quorvaneScriptDetail.css\">\n"
        "<LINK REL=STYLESHEET "
        "TYPE=\"text/css\"\nHREF=\"../../../Details/html/quorvaneDetails.css\">\n";
    // The frameset splits the page into two equal columns: the detail panel, named f1_Detl_Panel
    // as internal links target, and the cross-reference panel.
    EXPECT_EQ(object_frameset_page(s),
              "<html>\n<head>\n<title>\nSales: S12 (-5)</title>\n\n" + css +
                  "</head>\n\n\n<frameset cols=\"*,*\">\n"
                  "<frame src=\"../../../Details/File_1/Script/f1_S12_D.html\"\n"
                  "name=\"f1_Detl_Panel\">\n"
                  "<frame src=\"../../../Details/File_1/Script/f1_S12_X.html\"\n"
                  "name=\"f1_Xref_Panel\">\n</frameset>\n\n</html>\n");
    const std::string head_start =
        "<html>\n<head>\n<META HTTP-EQUIV=\"Content-Type\"\n"
        "CONTENT=\"text/html; charset=iso-8859-1\">\n<title>\nSales: S12 (-5)</title>\n";
    const std::string table_start =
        "<table margin-left=\"0%\" width=\"100%\" valign=\"top\" class=\"pagehead\">\n"
        "<colgroup span=\"1\" width=\"30%\" align=\"left\">\n"
        "<colgroup span=\"1\" width=\"70%\" align=\"right\">\n<tr>\n<td class=\"pagehead\">\n\n";
    // The details head leaves its head row open, and prev_next_row closes the row and the table.
    EXPECT_EQ(details_panel_head(s), head_start + "<base target=\"f1_Details\">\n\n" + css +
                                         "</head>\n\n\n" + table_start +
                                         "Script Details:</td>\n\n" + prev_next_row(s) + "\n" +
                                         object_caption(s) + "\n");
    // The cross-reference head closes its own row and table and ends with a rule after the
    // caption.
    EXPECT_EQ(xref_panel_head(s), head_start + "<base target=\"f1_Detl_Panel\">\n\n" + css +
                                      "</head>\n\n\n" + table_start +
                                      "Script Cross-Reference:</td>\n</tr>\n</table>\n\n\n" +
                                      object_caption(s) + "<hr/>\n");
    // html_page_end has no final line end, so both panel ends add one.
    EXPECT_EQ(details_panel_end(), "<p><hr/></p>\n" + html_page_end() + "\n");
    EXPECT_EQ(xref_panel_end(), "\n<br/><hr/>" + html_page_end() + "\n");
}

} // namespace
} // namespace qv

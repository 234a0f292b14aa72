// Layout list pages and layout detail pages over a two-file project read from design reports.
//
// "Shop" (file 1, layout and script detail pages on): fields 1 "Name" and 2 "Key"; relationship
// "Items" (Shop::Key to Stock::Code); layouts, in catalog order, 20 "Main" (shows Name, Stock's
// Count through Items and the missing field "Lost"; a button performs "Print"), 10 "alpha"
// (nothing) and 30 "MAIN" (shows Name); scripts 40 "Print" (goes to Main twice) and 41 "Open"
// (goes to MAIN).
// "Stock" (file 2, field detail pages on): fields 7 "Count" and 8 "Code".

#include "html/framework/detail_frame.h"
#include "html/framework/list_frame.h"
#include "html/framework/list_tables.h"
#include "html/markup/page_markup.h"
#include "html/pages/details/layout_details.h"
#include "html/pages/lists/layout_list.h"
#include "model/counting.h"
#include "settings/tables.h"
#include "tests/support/line_ends.h"
#include "tests/support/reader/pass2_fixture.h"

namespace qv::test {
namespace {

class LayoutPages : public Pass2Project {
  protected:
    void SetUp() override {
        Pass2Project::SetUp();
        for (const char* kind : {"Script", "Field", "Relation", "Layout"}) {
            folder.make_folder(std::string("Details/File_1/") + kind);
            folder.make_folder(std::string("Details/File_2/") + kind);
        }
        list_files({"Shop", "Stock"});
        file("Shop")->layout_output = true;
        file("Shop")->script_output = true;
        file("Stock")->field_output = true;
        const std::string button = "<Object><Type>BUTTON</Type><Command>Perform Script</Command>" +
                                   ref("SCRIPT_REF", "Print", 40, "Shop") + "</Object>";
        auto shown = [](const std::string& ref_text) {
            return "<Object><Type>Field</Type>" + ref_text + "</Object>";
        };
        write_report(
            "shop.xml", "Shop",
            catalog("FieldCatalog", text_field("Name", 1) + text_field("Key", 2)) +
                catalog("RelationCatalog",
                        "<Relation><Name>Items</Name><ID>1</ID><ParentField>" +
                            field_ref("Key", 2, "Shop") + "</ParentField><ChildField>" +
                            field_ref("Code", 8, "Stock") + "</ChildField></Relation>\n") +
                catalog("LayoutCatalog", "<Layout><Name>Main</Name><ID>20</ID>" +
                                             shown(field_ref("Name", 1, "Shop")) +
                                             shown(field_ref("Count", 7, "Stock", "Items")) +
                                             shown(field_ref("Lost", 9, "Shop")) + button +
                                             "</Layout>\n" +
                                             "<Layout><Name>alpha</Name><ID>10</ID></Layout>\n" +
                                             "<Layout><Name>MAIN</Name><ID>30</ID>" +
                                             shown(field_ref("Name", 1, "Shop")) + "</Layout>\n") +
                catalog("ScriptCatalog",
                        script_element(
                            "Print", 40,
                            step("Go to Layout", ref("LAYOUT_REF", "Main", 20, "Shop")) +
                                step("Go to Layout", ref("LAYOUT_REF", "Main", 20, "Shop"))) +
                            script_element(
                                "Open", 41,
                                step("Go to Layout", ref("LAYOUT_REF", "MAIN", 30, "Shop")))));
        write_report("stock.xml", "Stock",
                     catalog("FieldCatalog", text_field("Count", 7) + text_field("Code", 8)));
        run_passes();
        count_file_references(file("Shop"));
        count_file_references(file("Stock"));
    }

    std::string layout_page(const std::string& name) {
        return folder.read("Details/File_1/Layout/" + name);
    }
};

// One list row, as the list table shows it with the file's layout detail pages on.
std::string row(bool fatal, int used_by, int uses, int page, const std::string& id,
                const std::string& name) {
    return std::string("<tr class=\"scriptlist\"  valign=\"top\">\n\n<td class=\"scriptErrNum\">") +
           (fatal ? "&bull;" : "") + "</td>\n<td>\n" + std::to_string(used_by) + "</td>\n<td>\n" +
           std::to_string(uses) + "</td>\n<td>\n<a href=\"f1_L" + std::to_string(page) +
           ".html\"\n target=\"f1_Detl_Xref_Panel\">\n(" + id + ")</a>\n\n</td>\n<td>\n" + name +
           "</td>\n</tr>\n";
}

TEST_F(LayoutPages, EachListPageShowsTheRowsInItsOrder) {
    write_layout_lists(*file("Shop"));
    const std::string main = row(true, 1, 3, 1, "20", "Main");
    const std::string alpha = row(false, 0, 0, 2, "10", "alpha");
    const std::string upper = row(false, 1, 1, 3, "30", "MAIN");
    struct Case {
        const char* suffix;
        std::string rows;
    };
    const Case cases[] = {
        {"_Layouts_ID.html", alpha + main + upper},
        {"_Layouts_Custom.html", main + alpha + upper},
        {"_Layouts_Name.html", alpha + main + upper},
        {"_Layouts_Err.html", main + alpha + upper},
        {"_Layouts_UsedBy.html", main + upper + alpha},
        {"_Layouts_Uses.html", main + upper + alpha},
    };
    for (const Case& c : cases) {
        const std::string expected = object_list_page_head(*file("Shop"), "Layout", LAYOUT_KIND) +
                                     list_table_head(1, layout_list_table, c.suffix) + c.rows +
                                     "</table>\n<hr/>" + html_page_end() + "\n";
        EXPECT_EQ(layout_page(std::string("f1") + c.suffix), crlf(expected)) << c.suffix;
    }
}

TEST_F(LayoutPages, WithoutDetailPagesTheIdLinksToThePlaceholder) {
    file("Shop")->layout_output = false;
    EXPECT_EQ(layout_list_row(*layout("Shop", 10)),
              "<tr class=\"scriptlist\"  valign=\"top\">\n\n<td class=\"scriptErrNum\"></td>\n"
              "<td>\n0</td>\n<td>\n0</td>\n<td>\n<a href=\"../../html/DummyLayoutFrameset.html\"\n"
              " target=\"f1_Detl_Xref_Panel\">\n(10)</a>\n</td>\n\n<td>\nalpha</td>\n</tr>\n");
}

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

class LayoutDetailPages : public LayoutPages {
  protected:
    void SetUp() override {
        LayoutPages::SetUp();
        set_current_details_dir(file("Shop"));
        walk_layouts(file("Shop")->layout_tree, write_layout_details);
    }
};

const std::string sheets =
    "<LINK REL=STYLESHEET TYPE=\"text/css\"\nHREF=\"../../../Details/html/quorvaneCore.css\">\n"
    "<LINK REL=STYLESHEET TYPE=\"text/css\"\nHREF=\"../../../Details/html/"
    "quorvaneScriptDetail.css\">\n"
    "<LINK REL=STYLESHEET TYPE=\"text/css\"\nHREF=\"../../../Details/html/quorvaneDetails.css\">\n";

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

std::string xref_entry(const std::string& prefix, const std::string& name,
                       const std::string& address, int file, const std::string& id) {
    return "<span class=\"xref3\">\n\n" + prefix + name + "\n<a href=\"" + address +
           "\"\n target=\"f" + std::to_string(file) + "_Detl_Xref_Panel\">\n(" + id +
           ")</a><br/>\n</span>\n";
}

const std::string none = "<span class=\"xref3\">\n<span class=\"usedByRefNone\">\n-- None "
                         "--<br/>\n</span></span>\n";
const std::string placeholder = "../../html/DummyScriptFrameset.html";

TEST_F(LayoutDetailPages, FramesetOfTheFirstLayout) {
    EXPECT_EQ(layout_page("f1_L1.html"),
              crlf("<html>\n<head>\n<title>\nShop: Main (20)</title>\n\n" + sheets +
                   "</head>\n\n\n<frameset cols=\"*,*\">\n"
                   "<frame src=\"../../../Details/File_1/Layout/f1_L1_D.html\"\n"
                   "name=\"f1_Detl_Panel\">\n"
                   "<frame src=\"../../../Details/File_1/Layout/f1_L1_X.html\"\n"
                   "name=\"f1_Xref_Panel\">\n</frameset>\n\n</html>\n"));
}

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
    EXPECT_EQ(layout_page("f1_L1_D.html"), crlf(expected));
}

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

TEST_F(LayoutDetailPages, EmptyListsShowNoneAndTheLastLayoutHasNoNextLink) {
    const std::string alpha = layout_page("f1_L2_X.html");
    EXPECT_NE(alpha.find(crlf("Scripts</span><br/>" + none + "<p class=\"sectionheader\">")),
              std::string::npos);
    EXPECT_NE(alpha.find(crlf("Fields</span><br/>" + none + "<p><span")), std::string::npos);
    EXPECT_NE(alpha.find(crlf("Relationships</span><br/>" + none + "<p><span")), std::string::npos);
    EXPECT_NE(alpha.find(crlf("(via Buttons)</span><br/>" + none + "\n<hr/>")), std::string::npos);
    EXPECT_NE(layout_page("f1_L3_D.html")
                  .find(crlf("<td class=\"PrevNext\">\n<a href=\"f1_L2.html\" \n class="
                             "\"slink_prev_next\" target=\"f1_Detl_Xref_Panel\">\n&lt;&lt; "
                             "Prev</a>\n&nbsp;\n</td>\n")),
              std::string::npos);
    EXPECT_FALSE(folder.exists("Details/File_1/Layout/f1_L4.html"));
}

} // namespace
} // namespace qv::test

// The object-list frame: navigation cells and menu, page head and tail, sort headers, table heads,
// the list-page tables, and the report driver's order and its list of unwritten families.
#include "html/framework/list_frame.h"
#include "html/framework/list_tables.h"
#include "html/framework/report_driver.h"
#include "html/markup/page_markup.h"
#include "model/file_actions.h"
#include "settings/tables.h"
#include "tests/support/model/model_fixture.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// Three files are listed, so "A&amp;B" is file 3 and its pages carry the f3 prefix. Script,
// relation and layout output are on, and field output is left off.
class ListFrame : public test::ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        list_files("Orders", "Stock", "A&amp;B");
        file3 = file("A&amp;B");
        file3->script_output = file3->relation_output = file3->layout_output = true;
    }
    FmpFile* file3 = nullptr;
};

// A kind other than the page's own links to that kind's frameset one folder up, with target
// _parent, while the page's own kind is an unlinked selected cell. A kind whose output is off,
// including an unknown kind such as 7, has its label put in parentheses.
TEST_F(ListFrame, NavigationCellsOfAScriptListWithFieldOutputOff) {
    EXPECT_EQ(
        object_nav_cell(SCRIPT_KIND, *file3, RELATION_KIND, "Relation"),
        "<td class=\"ObjectNav\">\n\n<a href=\"../f3_MainRelation.html\"  class=\"ObjectNav\"\n"
        " target=\"_parent\">\n\nRelation</a>\n</td>\n\n");
    EXPECT_EQ(object_nav_cell(SCRIPT_KIND, *file3, FIELD_KIND, "Field"),
              "<td class=\"ObjectNav\">\n\n<a href=\"../f3_MainField.html\"  class=\"ObjectNav\"\n"
              " target=\"_parent\">\n\n(Field)</a>\n</td>\n\n");
    EXPECT_EQ(object_nav_cell(SCRIPT_KIND, *file3, SCRIPT_KIND, "Script"),
              "<td class=\"ObjectNav_Selected\">\n\nScript</td>\n\n");
    EXPECT_EQ(object_nav_cell(FIELD_KIND, *file3, FIELD_KIND, "Field"),
              "<td class=\"ObjectNav_Selected\">\n\n(Field)</td>\n\n");
    EXPECT_EQ(object_nav_cell(FIELD_KIND, *file3, 7, "Other"),
              "<td class=\"ObjectNav\">\n\n<a href=\"../f3_MainOther.html\"  class=\"ObjectNav\"\n"
              " target=\"_parent\">\n\n(Other)</a>\n</td>\n\n");
}

// The head sets the title and a base target of the file's detail frame. It links the core sheet,
// the object-list sheet and the kind's detail sheet, three folders up. It then adds the Structure
// menu, the file name across 4 columns, and one navigation cell per kind in kind order 0 to 3.
TEST_F(ListFrame, PageHeadHoldsTitleBaseSheetsAndMenu) {
    const std::string expected =
        "<html>\n<head>\n<title>\nScript List: A&amp;B</title>\n<base target=\"f3_Details\">\n\n"
        "<link rel=\"stylesheet\" "
        "title=\"Default\"\nhref=\"../../../Details/html/quorvaneCore.css\">\n\n"
        "<link rel=\"stylesheet\" title=\"Default\"\nhref=\"../../../Details/html/"
        "quorvaneObjectlist.css\">\n\n"
        "<link rel=\"stylesheet\" title=\"Default\"\nhref=\"../../../Details/html/"
        "quorvaneScriptDetail.css\">\n\n"
        "</head>\n<body>\n"
        "<p class=\"Menu\">\n<a href=\"../../../Details/html/Dashboard_Structure.html\"\n"
        " target=\"Dashboard\"  class=\"Menu\">\nStructure</a>\n</p>\n\n"
        "<table>\n<tr>\n<td class=\"ObjectNavFile\" "
        "COLSPAN=\"4\">\n\nA&amp;B</td>\n</tr>\n\n<tr>\n" +
        object_nav_cell(SCRIPT_KIND, *file3, 0, "Relation") +
        object_nav_cell(SCRIPT_KIND, *file3, 1, "Field") +
        object_nav_cell(SCRIPT_KIND, *file3, 2, "Script") +
        object_nav_cell(SCRIPT_KIND, *file3, 3, "Layout") + "</tr>\n</table>\n\n" + "\n<hr/>\n\n\n";
    EXPECT_EQ(object_list_page_head(*file3, "Script", SCRIPT_KIND), expected);
}

// The closing table tag is written only when the list opened a table; the rule and page end follow
// either way.
TEST_F(ListFrame, TailClosesTheTableOnlyWhenOneWasOpened) {
    EXPECT_EQ(object_list_page_tail(true), "</table>\n<hr/>" + html_page_end() + "\n");
    EXPECT_EQ(object_list_page_tail(false), "<hr/>" + html_page_end() + "\n");
}

// When the custom row is selected it is a plain cell. Otherwise it links to f12 plus the suffix in
// the f12_ObjectList frame, and the column span is passed in as text.
TEST(SortHeaders, CustomRowInBothForms) {
    EXPECT_EQ(custom_sort_header_row(12, "_Layouts_Custom.html", true, "5"),
              "<tr>\n<td class=\"listheaderSelected\" COLSPAN=\"5\">\nCUSTOM SORT ORDER</td>\n"
              "</tr>\n\n");
    EXPECT_EQ(
        custom_sort_header_row(12, "_Layouts_Custom.html", false, "5"),
        "<tr>\n<td class=\"listheader\" COLSPAN=\"5\">\n<a href=\"./f12_Layouts_Custom.html\" "
        "target=\"f12_ObjectList\"\n class=\"listheader\"\n align=\"center\">\n"
        "CUSTOM SORT ORDER</a>\n</td>\n</tr>\n\n");
}

// The align attribute goes on the cell itself when the column is selected, but on the link when it
// is not. An empty label still gives a cell.
TEST(SortHeaders, ColumnHeadInBothForms) {
    EXPECT_EQ(sort_header_cell(3, "_Scripts_Err.html", "Err", " align=\"center\"", true),
              "<td class=\"listheaderSelected\"\n align=\"center\">\nErr</td>\n\n");
    EXPECT_EQ(
        sort_header_cell(12, "_Layouts_ID.html", "ID&nbsp;", " align=\"right\"", false),
        "<td class=\"listheader\">\n<a href=\"./f12_Layouts_ID.html\" target=\"f12_ObjectList\"\n"
        " class=\"listheader\"\n align=\"right\">\nID&nbsp;</a>\n</td>\n\n");
    EXPECT_EQ(sort_header_cell(3, "_Scripts_Err.html", "", " align=\"left\"", true),
              "<td class=\"listheaderSelected\"\n align=\"left\">\n</td>\n\n");
}

// Builds the expected script head. A value of -1 selects the custom row, 0 to 5 selects that
// column, and any other value selects nothing.
std::string script_head(int selected_column) {
    std::string text =
        "<table class=\"scriptlist\">\n"
        "<colgroup span = \"1\" width=\"10\" align=\"center\">\n"
        "<colgroup span = \"4\" width=\"10\" align=\"right\">\n"
        "<colgroup width=\"*\" align=\"left\">\n\n"
        "<tr class=\"scriptlist\"\n valign=\"bottom\">\n\n" +
        custom_sort_header_row(3, "_Scripts_Custom.html", selected_column == -1, "6");
    const char* labels[] = {"Err", "Used<br/>By", "Uses", "Sets", "ID&nbsp;", "&nbsp;Name"};
    const char* suffixes[] = {"_Scripts_Err.html",  "_Scripts_UsedBy.html", "_Scripts_Uses.html",
                              "_Scripts_Sets.html", "_Scripts_ID.html",     "_Scripts_Name.html"};
    const char* aligns[] = {" align=\"center\"", " align=\"right\"", " align=\"right\"",
                            " align=\"right\"",  " align=\"right\"", " align=\"left\""};
    for (int c = 0; c < 6; ++c)
        text += sort_header_cell(3, suffixes[c], labels[c], aligns[c], c == selected_column);
    return text + "</tr>\n\n";
}

// The selected head follows the page suffix: Custom gives -1, Sets gives column 3, Name gives
// column 5. An unknown suffix matches no page, so nothing is selected, which 99 reproduces.
TEST(ListTables, ScriptTableHeadSelectsThePagesOwnHead) {
    EXPECT_EQ(list_table_head(3, script_list_table, "_Scripts_Custom.html"), script_head(-1));
    EXPECT_EQ(list_table_head(3, script_list_table, "_Scripts_Sets.html"), script_head(3));
    EXPECT_EQ(list_table_head(3, script_list_table, "_Scripts_Name.html"), script_head(5));
    EXPECT_EQ(list_table_head(3, script_list_table, "_Nothing.html"), script_head(99));
}

// The entry is an index into a kind's pages, and its sort key need not equal it. For example,
// field entry 7 (_Fields_ID) sorts by key 5, as do the ID pages of relations and layouts.
TEST(ListTables, SuffixesAndSortKeysOfTheFourKinds) {
    struct Row {
        int kind;
        int entry;
        const char* suffix;
        int key;
    };
    const Row rows[] = {
        {SCRIPT_KIND, 0, "_Scripts_Custom.html", 0},
        {SCRIPT_KIND, 6, "_Scripts_Name.html", 6},
        {FIELD_KIND, 4, "_Fields_GTL.html", 7},
        {FIELD_KIND, 6, "_Fields_Type.html", 9},
        {FIELD_KIND, 7, "_Fields_ID.html", 5},
        {RELATION_KIND, 5, "_Relations_RFile.html", 10},
        {RELATION_KIND, 3, "_Relations_ID.html", 5},
        {LAYOUT_KIND, 4, "_Layouts_ID.html", 5},
        {LAYOUT_KIND, 0, "_Layouts_Custom.html", 0},
    };
    for (const Row& row : rows) {
        const ListTable* table = list_table_of(row.kind);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->pages[row.entry].suffix, row.suffix);
        EXPECT_EQ(table->pages[row.entry].sort_key, row.key);
    }
    EXPECT_EQ(script_list_table.pages.size(), 7u);
    EXPECT_EQ(field_list_table.pages.size(), 9u);
    EXPECT_EQ(relation_list_table.pages.size(), 6u);
    EXPECT_EQ(layout_list_table.pages.size(), 6u);
    // An unknown kind gets the _Unknown.html suffix instead of failing.
    EXPECT_EQ(custom_list_suffix(9), "_Unknown.html");
    // Every column head links to a page of its own list.
    for (int kind = 0; kind < 4; ++kind)
        for (const SortColumn& column : list_table_of(kind)->columns)
            EXPECT_NE(find_list_page(*list_table_of(kind), column.suffix), nullptr)
                << column.suffix;
}

// The driver's order, seen through the writers it calls.
std::string calls;
// Each call name is followed by a space, so the expected call string ends with one.
void note(const char* what) {
    calls += what;
    calls += " ";
}

class ReportDriver : public test::ModelTest {
  protected:
    // The hook is pointed at write_object_lists so that the driver's object-list step reaches the
    // per-kind writers set in report_writers. TearDown clears the hook and the writers again.
    void SetUp() override {
        ModelTest::SetUp();
        calls.clear();
        reset_report_writers();
        write_object_lists_hook = write_object_lists;
    }
    void TearDown() override {
        reset_report_writers();
        write_object_lists_hook = nullptr;
        ModelTest::TearDown();
    }
};

// "alpha" is listed second but written first, and each file's script list precedes its layout
// list. One error/warning page is written per enabled category, and search_count 2 gives terms 0
// and 1. The time hook runs before the main dashboard page.
TEST_F(ReportDriver, WritesTheFamiliesInTheirOrderAndFixesTheTimeBeforeTheDashboard) {
    list_files("Beta", "alpha");
    category_enabled[FILE_MISSG] = category_enabled[HAS_HALT] = true;
    search_count = 2;
    ReportWriters& w = report_writers;
    w.object_lists[SCRIPT_KIND] = [](FmpFile& f) { note(("S" + f.name).c_str()); };
    w.object_lists[LAYOUT_KIND] = [](FmpFile& f) { note(("L" + f.name).c_str()); };
    w.ew_page = [](int c) { note(("ew" + std::to_string(c)).c_str()); };
    w.search_page = [](int t) { note(("term" + std::to_string(t)).c_str()); };
    w.structure_page = [] { note("structure"); };
    w.obsolete_page = [] { note("obsolete"); };
    w.analysis_page = [] { note("analysis"); };
    w.dashboard_main = [] { note("main"); };
    write_html_report([] { note("time"); });
    EXPECT_EQ(calls, "Salpha Lalpha SBeta LBeta ew3 ew8 term0 term1 structure obsolete analysis "
                     "time main ");
    EXPECT_EQ(file_action_choice, FileAction::WriteObjectLists);
    // Field and relation list writers were left unset here, so those families are reported as
    // unwritten, together with the single pages that have no writer.
    const std::vector<std::string> missing = unwritten_page_families();
    const std::vector<std::string> expected = {
        "field list pages", "relationship list pages", "HTMLencodings.html",      "Dependency.html",
        "EW_List.html",     "Search_List.html",        "Dashboard_Structure.html"};
    EXPECT_EQ(missing, expected);
}

// With nothing listed yet, neither script list nor search term pages are counted as missing, but
// Structure.html is. Listing a file with field output on adds field detail pages and script list
// pages, but not script detail pages.
TEST_F(ReportDriver, AFamilyIsMissingOnlyWhereTheProjectNeedsIt) {
    std::vector<std::string> missing = unwritten_page_families();
    EXPECT_EQ(std::count(missing.begin(), missing.end(), "script list pages"), 0);
    EXPECT_EQ(std::count(missing.begin(), missing.end(), "search term pages"), 0);
    EXPECT_EQ(std::count(missing.begin(), missing.end(), "Structure.html"), 1);
    list_files("Only");
    file("Only")->field_output = true;
    missing = unwritten_page_families();
    EXPECT_EQ(std::count(missing.begin(), missing.end(), "field detail pages"), 1);
    EXPECT_EQ(std::count(missing.begin(), missing.end(), "script detail pages"), 0);
    EXPECT_EQ(std::count(missing.begin(), missing.end(), "script list pages"), 1);
}

} // namespace
} // namespace qv

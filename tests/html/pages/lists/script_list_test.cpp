// The script pages of one file written into a report tree: the seven list pages (rows in their
// orders, separator rows, error bullets) and one script's three detail pages. Rows and pages are
// spelled out here from the page layouts; the files carry CR LF line ends.
#include "html/framework/detail_frame.h"
#include "html/framework/list_frame.h"
#include "html/framework/list_tables.h"
#include "html/framework/xref_entries.h"
#include "html/markup/page_markup.h"
#include "html/pages/details/script_details.h"
#include "html/pages/lists/object_list.h"
#include "html/pages/lists/script_list.h"
#include "model/counting.h"
#include "model/registration.h"
#include "settings/tables.h"
#include "tests/support/console_capture.h"
#include "tests/support/line_ends.h"
#include "tests/support/model/model_fixture.h"
#include "tests/support/temp_folder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>

namespace qv {
namespace {

using test::crlf;

class ScriptPages : public test::ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        temp.make_folder("Details/File_1/Script");
        temp.make_folder("Details/File_2/Script");
        report_root = temp.path();
        list_files("Sales", "Billing");
        sales = file("Sales");
        sales->script_output = true;
        // Custom order 1 to 7.
        beta = add(sales, "beta", 30, 2, 1, 0);
        add(sales, "-", 5, 0, 0, 0)->is_separator = true;
        upper_alpha = add(sales, "Alpha", 20, 2, 3, 1);
        upper_alpha->ew_books().flags[SCR_ERR] = true;
        add(sales, "== Reports ==", 40, 0, 0, 0)->is_separator = true;
        lower_alpha = add(sales, "alpha", 10, 0, 3, 2);
        underscore = add(sales, "_x", 50, 1, 0, 2);
        amp = add(sales, "&amp;y", -7, 0, 0, 0);
    }
    ScriptObject* add(FmpFile* f, const std::string& name, std::int64_t id, int used_by, int uses,
                      int sets) {
        ScriptObject* s = add_script(f, name, id);
        s->used_by_count = used_by;
        s->uses_count = uses;
        s->sets_count = sets;
        return s;
    }
    std::string page(const std::string& suffix) const {
        return temp.read("Details/File_1/Script/f1" + suffix);
    }
    /// A non-separator row as the list shows it, with the ID linked to the script's frameset.
    static std::string row(const std::string& bullet, int used_by, int uses, int sets,
                           const std::string& id, int order, const std::string& name) {
        return "<tr class=\"scriptlist\"  valign=\"top\">\n\n" + bullet + "<td>\n" +
               std::to_string(used_by) + "</td>\n<td>\n" + std::to_string(uses) + "</td>\n<td>\n" +
               std::to_string(sets) + "</td>\n<td>\n<a href=\"f1_S" + std::to_string(order) +
               ".html\"\n target=\"f1_Detl_Xref_Panel\">\n(" + id + ")</a>\n\n</td>\n<td>\n" +
               name + "</td>\n</tr>\n";
    }
    std::string expected_page(const std::string& suffix, const std::string& rows) const {
        return crlf(object_list_page_head(*sales, "Script", SCRIPT_KIND) +
                    list_table_head(1, script_list_table, suffix) + rows +
                    object_list_page_tail(true));
    }
    test::TempFolder temp;
    FmpFile* sales = nullptr;
    ScriptObject *beta, *upper_alpha, *lower_alpha, *underscore, *amp;
};

const std::string no_bullet = "<td>\n</td>\n";
const std::string bullet = "<td class=\"scriptErrNum\">&bull;</td>\n";

TEST_F(ScriptPages, SevenListPagesInTheirOrders) {
    write_script_lists(*sales);
    const std::string r_beta = row(no_bullet, 2, 1, 0, "30", 1, "beta");
    const std::string r_alpha_upper = row(bullet, 2, 3, 1, "20", 3, "Alpha");
    const std::string r_alpha_lower = row(no_bullet, 0, 3, 2, "10", 5, "alpha");
    const std::string r_x = row(no_bullet, 1, 0, 2, "50", 6, "_x");
    const std::string r_amp = row(no_bullet, 0, 0, 0, "-7", 7, "&amp;y");
    const std::string rule_row = "<tr class=\"scriptlist\">\n<td colspan=\"6\" align=\"left\">\n"
                                 "\n<hr/></td>\n</tr>\n\n";
    const std::string comment_row =
        "<tr class=\"scriptlist\">\n<td colspan=\"6\" align=\"left\">\n"
        "<em class=\"comment\">\n\n== Reports ==\n</em></td>\n</tr>\n\n";
    const struct {
        const char* suffix;
        std::string rows;
    } pages[] = {
        {"_Scripts_Custom.html",
         r_beta + rule_row + r_alpha_upper + comment_row + r_alpha_lower + r_x + r_amp},
        {"_Scripts_ID.html", r_amp + r_alpha_lower + r_alpha_upper + r_beta + r_x},
        {"_Scripts_Name.html", r_amp + r_alpha_lower + r_alpha_upper + r_beta + r_x},
        {"_Scripts_Err.html", r_alpha_upper + r_amp + r_alpha_lower + r_beta + r_x},
        {"_Scripts_UsedBy.html", r_alpha_upper + r_beta + r_x + r_amp + r_alpha_lower},
        {"_Scripts_Uses.html", r_alpha_lower + r_alpha_upper + r_beta + r_amp + r_x},
        {"_Scripts_Sets.html", r_alpha_lower + r_x + r_alpha_upper + r_amp + r_beta},
    };
    for (const auto& expected : pages)
        EXPECT_EQ(page(expected.suffix), expected_page(expected.suffix, expected.rows))
            << expected.suffix;
}

TEST_F(ScriptPages, RowsLinkToThePlaceholderWhenDetailsAreOff) {
    sales->script_output = false;
    EXPECT_EQ(script_list_row(*upper_alpha),
              "<tr class=\"scriptlist\"  valign=\"top\">\n\n" + bullet +
                  "<td>\n2</td>\n<td>\n3</td>\n<td>\n1</td>\n"
                  "<td>\n<a href=\"../../html/DummyScriptFrameset.html\"\n"
                  " target=\"f1_Detl_Xref_Panel\">\n(20)</a>\n</td>\n\n<td>\nAlpha</td>\n</tr>\n");
}

TEST_F(ScriptPages, FileWithoutScriptsGetsOnlyTheNotice) {
    FmpFile* billing = file("Billing");
    write_script_lists(*billing);
    EXPECT_EQ(temp.read("Details/File_2/Script/f2_Scripts_Custom.html"),
              crlf(object_list_page_head(*billing, "Script", SCRIPT_KIND) +
                   "<p class=\"scriptlist\">\n<strong>\nNo Script input was processed for this "
                   "file. \nRefer to the Quorvane Log for further information.\n</strong></p>\n\n"
                   "<hr/>" +
                   html_page_end() + "\n"));
    EXPECT_FALSE(temp.exists("Details/File_2/Script/f2_Scripts_ID.html"));
}

TEST_F(ScriptPages, OneScriptsThreeDetailPages) {
    // beta (1_S1) performs alpha (1_S5), which Billing's "Remote" also performs; alpha sets a
    // field and goes to a layout.
    FmpFile* billing = file("Billing");
    ScriptObject* remote = add_script(billing, "Remote", 9);
    FieldObject* total = add_field(sales, "Total", 77);
    LayoutObject* entry = add_layout(sales, "Entry", 4);
    register_script_call(beta, lower_alpha);
    register_script_call(remote, lower_alpha);
    register_script_field_set(lower_alpha, total);
    register_script_layout(lower_alpha, entry);
    lower_alpha->script_text = "Set Field [Total]<br/>\n";
    set_current_details_dir(sales);
    write_script_details(lower_alpha);

    const std::string dir = "Details/File_1/Script/";
    EXPECT_EQ(temp.read(dir + "f1_S5.html"), crlf(object_frameset_page(*lower_alpha)));
    EXPECT_EQ(temp.read(dir + "f1_S5_D.html"),
              crlf(details_panel_head(*lower_alpha) +
                   "<a name=\"1_S5\"></a>\n<hr/><p class=\""
                   "scriptname\">\nalpha (10)</p>\n<blockquote  class=\"scriptline1\">\nSet Field "
                   "[Total]<br/>\n</blockquote>\n\n" +
                   details_panel_end()));
    const std::string none = "<span class=\"xref3\">\n<span class=\"usedByRefNone\">\n-- None --"
                             "<br/>\n</span></span>\n";
    const std::string callers =
        "<span class=\"xref3\">\n\nbeta\n<a href=\"../../../Details/File_1/Script/f1_S1.html\"\n"
        " target=\"f1_Detl_Xref_Panel\">\n(30)</a><br/>\n</span>\n"
        "<span class=\"xref3\">\n\n<strong>Billing: </strong>Remote\n"
        "<a href=\"../../html/DummyScriptFrameset.html\"\n target=\"f2_Detl_Xref_Panel\">\n(9)</a>"
        "<br/>\n</span>\n";
    const std::string field = "<span class=\"xref3\">\n\nTotal\n"
                              "<a href=\"../../html/DummyScriptFrameset.html\"\n"
                              " target=\"f1_Detl_Xref_Panel\">\n(77)</a><br/>\n</span>\n";
    const std::string layout = "<span class=\"xref3\">\n\nEntry\n"
                               "<a href=\"../../html/DummyScriptFrameset.html\"\n"
                               " target=\"f1_Detl_Xref_Panel\">\n(4)</a><br/>\n</span>\n";
    EXPECT_EQ(temp.read(dir + "f1_S5_X.html"),
              crlf(xref_panel_head(*lower_alpha) +
                   "<p class=\"sectionheader\">\nUsed By</p>\n<p><span class=\"subhead\">\nScripts"
                   "</span><br/>" +
                   callers + "<p><span class=\"subhead\">\nLayouts (via Buttons)</span><br/>" +
                   none + "<p class=\"sectionheader\">\nUses</p>\n<p><span class=\"subhead\">\n" +
                   "Scripts</span><br/>" + none +
                   "<p><span class=\"subhead\">\nFields</span><br/>" + none +
                   "<p><span class=\"subhead\">\nRelationships</span><br/>" + none +
                   "<p><span class=\"subhead\">\nLayouts</span><br/>" + layout +
                   "<p class=\"sectionheader\">\nSets</p>\n<p><span class=\"subhead\">\nFields"
                   "</span><br/>" +
                   field + xref_panel_end()));

    // beta performs a script: its "Uses"/"Scripts" entry links into its own details panel, and
    // the cascade section follows the lists.
    write_script_details(beta);
    const std::string beta_x = temp.read(dir + "f1_S1_X.html");
    EXPECT_NE(beta_x.find(crlf("Scripts</span><br/><span class=\"xref3\">\n\n\n<a href=\"f1_S1_D."
                               "html#1_S5\" target=\"f1_Detl_Panel\"  class=\"slink_internal\">\n"
                               "alpha</a>\n<a href=\"../../../Details/File_1/Script/f1_S5.html\"")),
              std::string::npos);
    EXPECT_NE(beta_x.find(crlf("\n<hr/>\n<p class=\"sectionheader\">\nCascading Script Calls"
                               "</p>\n\n\n<span class=\"xref1\">")),
              std::string::npos);
    EXPECT_EQ(beta->cascade_count, 1);
}

TEST_F(ScriptPages, ACascadeCutAtTheOutputLimitNamesTheScriptsItsHeadingsPerform) {
    // beta (1_S1) performs alpha (1_S5), which performs Billing's "Remote" (no script pages) and
    // _x (1_S6). With an output limit of 0 alpha is not expanded: its heading links to the two
    // scripts, which the panel's closing list holds.
    FmpFile* billing = file("Billing");
    ScriptObject* remote = add_script(billing, "Remote", 9);
    register_script_call(beta, lower_alpha);
    register_script_call(lower_alpha, remote);
    register_script_call(lower_alpha, underscore);
    const std::string call_alpha = "Perform Script [\n<a href=\"#1_S5\" target=\"_self\"  "
                                   "class=\"slink_internal\">\nalpha</a>\n]<br/>\n";
    const std::string call_remote = "Perform Script [\n<a href=\"#2_S1\" target=\"_self\"  "
                                    "class=\"slink_internal\">\nRemote</a>\n]<br/>\n";
    const std::string call_x = "Perform Script [\n<a href=\"#1_S6\" target=\"_self\"  "
                               "class=\"slink_internal\">\n_x</a>\n]<br/>\n";
    beta->script_text = call_alpha;
    lower_alpha->script_text = call_remote + call_x;
    output_limit = 0;
    set_current_details_dir(sales);
    {
        test::ConsoleCapture console;
        write_script_details(beta);
    }
    EXPECT_EQ(
        temp.read("Details/File_1/Script/f1_S1_D.html"),
        crlf(details_panel_head(*beta) +
             "<a name=\"1_S1\"></a>\n<hr/><p class=\"scriptname\">\nbeta (30)</p>\n"
             "<blockquote  class=\"scriptline1\">\n" +
             call_alpha +
             "</blockquote>\n\n"
             "<a name=\"1_S5\"></a>\n<hr/><p class=\"scriptname\">\nalpha (10)</p>\n"
             "<blockquote  class=\"scriptline1\">\n" +
             call_remote + call_x +
             "</blockquote>\n\n"
             "<p class=\"sectionheader\">\nScripts Beyond the Cascade</p>\n"
             "<em class=\"morecalls\">\n(the cascade stopped before these: each opens on its own "
             "page)</em><br/>\n"
             "<a name=\"2_S1\"></a>\n<strong>Billing: </strong>Remote\n"
             "<a href=\"../../html/DummyScriptFrameset.html\"\n target=\"f2_Detl_Xref_Panel\">\n"
             "(9)</a><br/>\n"
             "<a name=\"1_S6\"></a>\n_x\n"
             "<a href=\"../../../Details/File_1/Script/f1_S6.html\"\n"
             " target=\"f1_Detl_Xref_Panel\">\n(50)</a><br/>\n" +
             details_panel_end()));
    EXPECT_EQ(error_count, 1);
}

} // namespace
} // namespace qv

namespace qv {
namespace {

/// The exchange sort the list pages were designed around: passes from the end, stopping after a
/// pass without an exchange.
void exchange_sort(std::vector<const ScriptObject*>& rows, int key) {
    const int last = static_cast<int>(rows.size()) - 1;
    for (int p = 0; p < last; ++p) {
        bool exchanged = false;
        for (int j = last; j > p; --j)
            if (script_list_out_of_order(*rows[j - 1], *rows[j], key)) {
                std::swap(rows[j - 1], rows[j]);
                exchanged = true;
            }
        if (!exchanged)
            break;
    }
}

class ScriptOrders : public test::ModelTest {};

TEST_F(ScriptOrders, StableSortGivesTheExchangeSortsOrderForEveryKey) {
    list_files("Sales");
    FmpFile* sales = file("Sales");
    std::mt19937 random(20261214);
    const char* names[] = {"a", "A", "b", "_x", "&amp;y", "Ab", "ab", "\xe9t\xe9", "10", "9"};
    std::vector<const ScriptObject*> rows;
    for (int i = 0; i < 300; ++i) {
        // IDs unique, in no particular order; names, counts and flags with many ties.
        ScriptObject* s = add_script(sales, names[random() % 10], (i * 7919) % 1000 - 500);
        s->used_by_count = static_cast<int>(random() % 4);
        s->uses_count = static_cast<int>(random() % 3);
        s->sets_count = static_cast<int>(random() % 2);
        s->ew_books().flags[SCR_ERR] = random() % 5 == 0;
        rows.push_back(s);
    }
    for (int key = -1; key <= 7; ++key) {
        std::shuffle(rows.begin(), rows.end(), random);
        std::vector<const ScriptObject*> expected = rows;
        exchange_sort(expected, key);
        std::vector<const ScriptObject*> sorted = rows;
        sort_list_rows(sorted, key, script_list_out_of_order);
        EXPECT_EQ(sorted, expected) << "key " << key;
    }
}

} // namespace
} // namespace qv

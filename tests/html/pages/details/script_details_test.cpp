// One script's three detail pages, and a cascade cut at the output limit, over the scripts of
// tests/html/pages/script_pages_fixture.h; the files carry CR LF line ends.
#include "html/framework/detail_frame.h"
#include "html/framework/xref_entries.h"
#include "html/markup/page_markup.h"
#include "html/pages/details/script_details.h"
#include "model/registration.h"
#include "tests/html/pages/script_pages_fixture.h"
#include "tests/support/console_capture.h"
#include "tests/support/line_ends.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::crlf;
using test::ScriptPages;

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
    // Writes the frameset, details (_D) and cross-reference (_X) pages under
    // Details/File_1/Script. The expected texts go through crlf because the files end their lines
    // with CR LF.
    write_script_details(lower_alpha);

    const std::string dir = "Details/File_1/Script/";
    EXPECT_EQ(temp.read(dir + "f1_S5.html"), crlf(object_frameset_page(*lower_alpha)));
    // The details panel holds alpha's anchor 1_S5, its name with the number 10, and script_text
    // unchanged inside the blockquote.
    EXPECT_EQ(temp.read(dir + "f1_S5_D.html"),
              crlf(details_panel_head(*lower_alpha) +
                   "<a name=\"1_S5\"></a>\n<hr/><p class=\""
                   "scriptname\">\nalpha (10)</p>\n<blockquote  class=\"scriptline1\">\nSet Field "
                   "[Total]<br/>\n</blockquote>\n\n" +
                   details_panel_end()));
    // The note written under every subhead that has no entries.
    const std::string none = "<span class=\"xref3\">\n<span class=\"usedByRefNone\">\n-- None --"
                             "<br/>\n</span></span>\n";
    // beta links to its own frameset. Remote belongs to Billing, so its name carries the file
    // prefix and its number links to the placeholder page, with Billing's f2 panel as the target.
    const std::string callers =
        "<span class=\"xref3\">\n\nbeta\n<a href=\"../../../Details/File_1/Script/f1_S1.html\"\n"
        " target=\"f1_Detl_Xref_Panel\">\n(30)</a><br/>\n</span>\n"
        "<span class=\"xref3\">\n\n<strong>Billing: </strong>Remote\n"
        "<a href=\"../../html/DummyScriptFrameset.html\"\n target=\"f2_Detl_Xref_Panel\">\n(9)</a>"
        "<br/>\n</span>\n";
    // Sales' field and layout entries also link to the placeholder, with file 1's panel as the
    // target.
    const std::string field = "<span class=\"xref3\">\n\nTotal\n"
                              "<a href=\"../../html/DummyScriptFrameset.html\"\n"
                              " target=\"f1_Detl_Xref_Panel\">\n(77)</a><br/>\n</span>\n";
    const std::string layout = "<span class=\"xref3\">\n\nEntry\n"
                               "<a href=\"../../html/DummyScriptFrameset.html\"\n"
                               " target=\"f1_Detl_Xref_Panel\">\n(4)</a><br/>\n</span>\n";
    // The sections run Used By, then Uses, then Sets. The field alpha sets is listed only under
    // Sets, so Uses/Fields stays empty and shows the none note.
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
    // In beta's Uses list, alpha's name links to the 1_S5 anchor inside beta's own details panel
    // (target f1_Detl_Panel), where the cascade writes alpha's heading; the number then links to
    // alpha's frameset.
    EXPECT_NE(beta_x.find(crlf("Scripts</span><br/><span class=\"xref3\">\n\n\n<a href=\"f1_S1_D."
                               "html#1_S5\" target=\"f1_Detl_Panel\"  class=\"slink_internal\">\n"
                               "alpha</a>\n<a href=\"../../../Details/File_1/Script/f1_S5.html\"")),
              std::string::npos);
    // The cascade section comes after the lists and opens with the root's line at level 0, class
    // xref1.
    EXPECT_NE(beta_x.find(crlf("\n<hr/>\n<p class=\"sectionheader\">\nCascading Script Calls"
                               "</p>\n\n\n<span class=\"xref1\">")),
              std::string::npos);
    // One line below beta, for alpha, which performs nothing in this test.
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
    // Each Perform Script text links to a same-page anchor, so the details page must hold anchors
    // 1_S5, 2_S1 and 1_S6.
    const std::string call_alpha = "Perform Script [\n<a href=\"#1_S5\" target=\"_self\"  "
                                   "class=\"slink_internal\">\nalpha</a>\n]<br/>\n";
    const std::string call_remote = "Perform Script [\n<a href=\"#2_S1\" target=\"_self\"  "
                                    "class=\"slink_internal\">\nRemote</a>\n]<br/>\n";
    const std::string call_x = "Perform Script [\n<a href=\"#1_S6\" target=\"_self\"  "
                               "class=\"slink_internal\">\n_x</a>\n]<br/>\n";
    beta->script_text = call_alpha;
    lower_alpha->script_text = call_remote + call_x;
    // A limit of 0 refuses alpha's line, so alpha is not expanded and Remote and _x get no
    // headings in the cascade.
    output_limit = 0;
    {
        // Keeps the 826 message the refusal prints off the test output.
        test::ConsoleCapture console;
        write_script_details(beta);
    }
    // alpha still gets a heading because it was met. The closing list then gives Remote (anchor
    // 2_S1, Billing prefix, placeholder link) and _x (anchor 1_S6, number 50) the anchors that
    // alpha's links point to.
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
    // The single refused line, alpha's, adds one error.
    EXPECT_EQ(error_count, 1);
}

} // namespace
} // namespace qv

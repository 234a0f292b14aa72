// The script list pages of one file written into a report tree
// (tests/html/pages/script_pages_fixture.h): the seven pages (rows in their orders, separator rows,
// error bullets), spelled out here from the page layouts; the files carry CR LF line ends.
#include "html/framework/list_frame.h"
#include "html/framework/list_tables.h"
#include "html/markup/page_markup.h"
#include "html/pages/lists/object_list.h"
#include "html/pages/lists/script_list.h"
#include "settings/tables.h"
#include "tests/html/pages/script_pages_fixture.h"
#include "tests/support/line_ends.h"
#include "tests/support/model/model_fixture.h"
#include "tests/support/temp_folder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>

namespace qv {
namespace {

using test::crlf;

using test::ScriptPages;

// Script rows without an error use a bare cell with no class, unlike the field and layout rows.
const std::string no_bullet = "<td>\n</td>\n";
const std::string bullet = "<td class=\"scriptErrNum\">&bull;</td>\n";

// The page numbers 1, 3, 5, 6 and 7 count places in the custom order, where the rule row and the
// comment row take 2 and 4. The three counts per row are used by, uses and sets.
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
    // Separator rows appear only on the Custom page. The others sort, from the most down: UsedBy
    // puts Alpha and beta (2) first and then amp before alpha (both 0) by name; Sets gives alpha,
    // _x, Alpha, amp, beta.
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
    // expected_page, from the fixture, wraps the rows in the head and tail for the given suffix.
    for (const auto& expected : pages)
        EXPECT_EQ(page(expected.suffix), expected_page(expected.suffix, expected.rows))
            << expected.suffix;
}

// The row is built directly after script output is switched off; the counts and the bullet are
// unchanged, and only the link goes to the placeholder.
TEST_F(ScriptPages, RowsLinkToThePlaceholderWhenDetailsAreOff) {
    sales->script_output = false;
    EXPECT_EQ(script_list_row(*upper_alpha),
              "<tr class=\"scriptlist\"  valign=\"top\">\n\n" + bullet +
                  "<td>\n2</td>\n<td>\n3</td>\n<td>\n1</td>\n"
                  "<td>\n<a href=\"../../html/DummyScriptFrameset.html\"\n"
                  " target=\"f1_Detl_Xref_Panel\">\n(20)</a>\n</td>\n\n<td>\nAlpha</td>\n</tr>\n");
}

// Billing has no scripts, so only its Custom page with the notice is written, and the ID page must
// be absent.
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

} // namespace
} // namespace qv

namespace qv {
namespace {

/// The exchange sort the list pages were designed around: passes from the end, stopping after a
/// pass without an exchange.
void exchange_sort(std::vector<const ScriptObject*>& rows, int key) {
    // last is an int so that an empty vector gives -1 and no pass runs.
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

// Uses the model fixture to create a file and add scripts to it.
class ScriptOrders : public test::ModelTest {};

TEST_F(ScriptOrders, StableSortGivesTheExchangeSortsOrderForEveryKey) {
    list_files("Sales");
    FmpFile* sales = file("Sales");
    std::mt19937 random(20261214);
    const char* names[] = {"a", "A", "b", "_x", "&amp;y", "Ab", "ab", "\xe9t\xe9", "10", "9"};
    std::vector<const ScriptObject*> rows;
    // Since 7919 shares no factor with 1000, the values (i * 7919) % 1000 differ for all 300
    // values of i, so the IDs are unique between -500 and 499; for example, i = 1 gives 419.
    for (int i = 0; i < 300; ++i) {
        // IDs unique, in no particular order; names, counts and flags with many ties.
        ScriptObject* s = add_script(sales, names[random() % 10], (i * 7919) % 1000 - 500);
        s->used_by_count = static_cast<int>(random() % 4);
        s->uses_count = static_cast<int>(random() % 3);
        s->sets_count = static_cast<int>(random() % 2);
        s->ew_books().flags[SCR_ERR] = random() % 5 == 0;
        rows.push_back(s);
    }
    // Keys -1 to 7 each start from a new shuffle.
    for (int key = -1; key <= 7; ++key) {
        std::shuffle(rows.begin(), rows.end(), random);
        // Both copies start from the same shuffled rows, so any difference comes from the two
        // sorts alone.
        std::vector<const ScriptObject*> expected = rows;
        exchange_sort(expected, key);
        std::vector<const ScriptObject*> sorted = rows;
        sort_list_rows(sorted, key, script_list_out_of_order);
        EXPECT_EQ(sorted, expected) << "key " << key;
    }
}

} // namespace
} // namespace qv

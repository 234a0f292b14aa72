// Error/warning category pages over the two-file project of extras_fixture.h: the whole page of
// FatalErrors, MissingFileRefs and HaltStatements (occurrences in both files), the page of a
// category without occurrences, no page for a category that is off, the list-page line, and the
// end of the run when a page of "QuorvaneExtras" cannot be opened.

#include "html/markup/page_markup.h"
#include "html/pages/categories/category_page.h"
#include "html/pages/search/search_page.h"
#include "tests/support/case_names.h"
#include "tests/support/line_ends.h"
#include "tests/support/reader/extras_fixture.h"

#include <filesystem>
#include <unistd.h>

namespace qv::test {
namespace {

std::string head(const std::string& title, const std::string& tests, const std::string& found) {
    std::string links;
    for (const char* sheet : {"quorvaneCore.css", "quorvaneDashboard.css",
                              "quorvaneScriptDetail.css", "quorvaneDetails.css"})
        links += std::string("<link rel=\"stylesheet\" title=\"Default\"\nhref=\"../../Details/"
                             "html/") +
                 sheet + "\">\n\n";
    return "<html>\n<head>\n" + html_title() + links + "</head>\n<body>\n\n" +
           "<p class=\"pagehead\">" + title + " List:</p>\n\n\n" +
           "<span class=\"titlelable\">\nLooking For:</span><br/>\n" +
           "<span class=\"titletext\">\n\n" + tests + "</span>\n" +
           "<br/><span class=\"titlelable\">\nFound: </span><span class=\"titletext\">\n" + found +
           "</span><br/><br/>\n";
}

std::string tail() {
    return "<hr/>" + html_page_end() + "\n";
}

const std::string placeholder = "../html/DummyScriptFrameset.html";
const std::string indent = "&nbsp;&nbsp;&nbsp;";

std::string entry(const std::string& address, int file, const std::string& id,
                  const std::string& name, const std::string& text) {
    return "<a href=\"" + address + "\"\n target=\"f" + std::to_string(file) +
           "_Detl_Xref_Panel\">\n(" + id + ")</a><strong>\n" + name + "</strong><br/>\n" + text +
           "\n";
}

std::string file_heading(const std::string& name) {
    return "<span class=\"pagehead\">\n" + name + "</span><br/>\n";
}
std::string label(const std::string& text) {
    return "<span class=\"pagesubhead\">\n" + text + "</span><br/><br/>\n";
}

class CategoryPages : public ExtrasProject {
  protected:
    void SetUp() override {
        ExtrasProject::SetUp();
        build_shop_and_archive();
        for (int category = SCR_ERR; category <= MT_TEST; ++category)
            if (category_enabled[category])
                write_ew_category_page(category);
    }
};

// A whole category page: the head with what was looked for and the totals found, the body, the
// end of the page.
struct PageCase {
    const char* name;
    const char* page;
    std::string title;
    std::string looked_for;
    std::string found;
    std::string body;
};

const PageCase page_cases[] = {
    {"FatalErrorsArchiveLayoutThenShopScript", "FatalErrors.html", "Fatal Errors",
     "&lt;unknown&gt;<br/>\n&lt;File Missing&gt;<br/>\n&lt;Field Missing&gt;<br/>\n"
     "&lt;Relationship Missing&gt;<br/>\nmissing script<br/>\nmissing layout<br/>\n",
     "2 occurrences in 2 objects in 2 files.",
     file_heading("Archive") + label("Layouts:") +
         entry(placeholder, 2, "3", "Entry &lt;new&gt;",
               indent + "<span class=\"scripterror\">\nLost</span><br/>\n<br/>\n") +
         file_heading("Shop") + label("Scripts:") +
         entry("../../Details/File_1/Script/f1_S2.html", 1, "6", "Report",
               indent + "Go to Layout<span class=\"scripterror\">\nGone</span><br/>\n<br/>\n")},
    {"MissingFilesOnceThenBothScripts", "MissingFileRefs.html", "Calls to Missing Files",
     "reference to a file not in the project<br/>\n", "2 occurrences in 2 objects in 2 files.",
     "<p class=\"pagehead\">Missing Files:<br/>\n<span class=\"hasMissingFile\">\n\n" + indent +
         "Ghost<br/>\n" + indent + "Legacy &amp; Co<br/>\n</span></p>\n\n" +
         file_heading("Archive") + label("Scripts:") +
         entry(placeholder, 2, "2", "Stop",
               indent + "Perform Script<span class=\"hasMissingFile\">\n<strong>Legacy &amp; "
                        "Co:</strong>Old</span><br/>\n<br/>\n") +
         file_heading("Shop") + label("Scripts:") +
         entry("../../Details/File_1/Script/f1_S2.html", 1, "6", "Report",
               indent + "Perform Script<span class=\"hasMissingFile\">\n<strong>Ghost:</strong>"
                        "Tidy</span><br/>\n<br/>\n")},
    {"HaltStatementsOneScriptPerFile", "HaltStatements.html", "Halt Statements",
     "Halt Script<br/>\nExit Application<br/>\n", "2 occurrences in 2 objects in 2 files.",
     file_heading("Archive") + label("Scripts:") +
         entry(placeholder, 2, "2", "Stop",
               indent + "<span class=\"hasHalt\">\nExit Application</span><br/>\n<br/>\n") +
         file_heading("Shop") + label("Scripts:") +
         entry("../../Details/File_1/Script/f1_S1.html", 1, "5", "Close &lt;All&gt;",
               indent + "<span class=\"hasHalt\">\nHalt Script</span><br/>\n<br/>\n")},
};

class CategoryPage : public CategoryPages, public ::testing::WithParamInterface<PageCase> {};

TEST_P(CategoryPage, Whole) {
    const PageCase& c = GetParam();
    EXPECT_EQ(page(c.page), crlf(head(c.title, c.looked_for, c.found) + c.body + tail()));
}

INSTANTIATE_TEST_SUITE_P(Pages, CategoryPage, ::testing::ValuesIn(page_cases), CaseName());

TEST_F(CategoryPages, ACategoryFoundNowhereSaysSoAndACategoryThatIsOffHasNoPage) {
    const std::string sql = page("SQLstatements.html");
    EXPECT_EQ(sql.rfind("<html>\r\n<head>\r\n", 0), 0u);
    EXPECT_NE(sql.find(crlf("0 occurrences in 0 objects in 0 files.</span><br/><br/>\n"
                            "<p class=\"xref1\">- No SQL Statements Detected -</p>\n\n<hr/>")),
              std::string::npos);
    EXPECT_FALSE(folder.exists("Details/QuorvaneExtras/LdgTrlgBlnk.html"));
    EXPECT_FALSE(folder.exists("Details/QuorvaneExtras/EmbedPeriod.html"));
    EXPECT_FALSE(folder.exists("Details/QuorvaneExtras/found_it.html"));
}

TEST(CategorySummaryLine, PadsOnlySingleDigitTotals) {
    struct Case {
        int total;
        const char* start;
    };
    for (const Case& c :
         {Case{0, "&nbsp;0"}, Case{9, "&nbsp;9"}, Case{10, "10"}, Case{100, "100"}}) {
        ew_occurrence_totals[LDG_TRLG_BLNK] = c.total;
        EXPECT_EQ(ew_summary_line(LDG_TRLG_BLNK),
                  std::string(c.start) +
                      "&nbsp;<a href=\"LdgTrlgBlnk.html\" target=\"EW_detail\">\n"
                      "Names with Leading/Trailing Blank</a>\n");
    }
    reset_ew_totals();
}

} // namespace
} // namespace qv::test

namespace qv::test {
namespace {

// A page that cannot be opened or closed ends the run with the path on standard output and exit
// status 1, for the category pages and the search pages alike.
class ExtrasPageFailures : public ExtrasProject, public ::testing::WithParamInterface<const char*> {
  protected:
    // In the death test's child: writes the page, its standard output where the test reads.
    static void write_page(const std::string& page) {
        dup2(2, 1);
        if (page == "FatalErrors.html")
            write_ew_category_page(SCR_ERR);
        else
            write_search_term_page(0);
        std::exit(0);
    }
};

// A missing extras folder ends the run naming the page.
TEST_P(ExtrasPageFailures, OnOpen) {
    build_shop_and_archive();
    std::filesystem::remove_all(folder / "Details/QuorvaneExtras");
    const std::string page = GetParam();
    EXPECT_EXIT(write_page(page), ::testing::ExitedWithCode(1),
                "Can't open file: " + folder.path() + "/Details/QuorvaneExtras/" + page);
}

// A page that the disk does not take (a full device in its place) ends the run naming it, folder
// and all.
TEST_P(ExtrasPageFailures, OnClose) {
    build_shop_and_archive();
    const std::string page = GetParam();
    if (!make_full_device(folder / ("Details/QuorvaneExtras/" + page)))
        GTEST_SKIP() << "no full device can be made in " << folder.path();
    EXPECT_EXIT(write_page(page), ::testing::ExitedWithCode(1),
                "Can't close file: " + folder.path() + "/Details/QuorvaneExtras/" + page);
}

INSTANTIATE_TEST_SUITE_P(Pages, ExtrasPageFailures,
                         ::testing::Values("FatalErrors.html", "SearchString_0.html"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             const std::string page = info.param;
                             return page.substr(0, page.find('.'));
                         });

} // namespace
} // namespace qv::test

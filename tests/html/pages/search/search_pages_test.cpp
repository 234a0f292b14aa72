// Search result pages over the two-file project of extras_fixture.h: the page of "&lt;" (hits in
// a relationship name, a layout name, a field name and formula, a script name and two equal steps
// of one script) and the page of "<b> & c", found nowhere; both terms are shown encoded. Their
// agreement with "Summary.xml" is tested in tests/xmlout.

#include "html/markup/page_markup.h"
#include "html/pages/search/search_page.h"
#include "tests/support/line_ends.h"
#include "tests/support/reader/extras_fixture.h"

namespace qv::test {
namespace {

std::string head(const std::string& shown_term) {
    std::string links;
    for (const char* sheet : {"quorvaneCore.css", "quorvaneDashboard.css",
                              "quorvaneScriptDetail.css", "quorvaneDetails.css"})
        links += std::string("<link rel=\"stylesheet\" title=\"Default\"\nhref=\"../html/") +
                 sheet + "\">\n\n";
    return "<html>\n<head>\n" + html_title() + "<base target=\"Details\">\n\n" + links +
           "</head>\n<body>\n\n" + "<p class=\"pagehead\">\"" + shown_term +
           "\" Occurrences:</p>\n\n\n";
}

const std::string six = "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;";
const std::string three = "&nbsp;&nbsp;&nbsp;";
const std::string lt = "<span class=\"findResult\">&lt;</span>";

std::string link(const std::string& address, int file, const std::string& id) {
    return "<a href=\"" + address + "\"\n target=\"f" + std::to_string(file) +
           "_Detl_Xref_Panel\">\n(" + id + ")</a>";
}
const std::string placeholder = "../html/DummyScriptFrameset.html";

class SearchPages : public ExtrasProject {
  protected:
    void SetUp() override {
        ExtrasProject::SetUp();
        build_shop_and_archive();
        for (int term = 0; term < search_count; ++term)
            write_search_term_page(term);
    }
};

TEST_F(SearchPages, TermWithHitsListsFilesGroupsAndMarkedTexts) {
    const std::string expected =
        // The term "&lt;" reads "<" in its heading, as in the marked hits below.
        head("&lt;") +
        "<span class=\"titlelable\">\nFound: </span><span class=\"titletext\">\n"
        "7 occurrences in " +
        "<br/>\n" + six + "1 relation names, " + "<br/>\n" + six + "1 field names, " + "<br/>\n" +
        six + "1 field calculations, " + "<br/>\n" + six + "1 script names, " + "<br/>\n" + six +
        "2 script statements (contained in 1 script bodies), and" + "<br/>\n" + six +
        "1 layout names" + "<br/>\nin 2 files.</span><br/>\n" +
        // Archive: its layout
        "<br/><br/><span class=\"pagehead\">\nArchive</span><br/>\n\n" +
        "<span class=\"pagesubhead\">\n<br/>\nLayouts:</span><br/><br/>\n" +
        link(placeholder, 2, "3") + "<strong>\nEntry " + lt + "new&gt;</strong><br/>\n" +
        // Shop: the relationship, the calculation field, then both scripts
        "<br/><br/><span class=\"pagehead\">\nShop</span><br/>\n\n" +
        "<span class=\"pagesubhead\">\n<br/>\nRelations:</span><br/><br/>\n" +
        link(placeholder, 1, "4") + "<strong>\nStock " + lt + "Items&gt;</strong><br/>\n" +
        "<span class=\"pagesubhead\">\n<br/>\nFields:</span><br/>\n" + "<br/>\n" +
        link(placeholder, 1, "2") + "<strong>\nPrice " + lt + " Cap</strong><br/>\n" + three +
        "Cost " + lt + " 10<br/>" + three + "&amp; Tax<br/>\n" +
        "<span class=\"pagesubhead\">\n<br/>\nScripts:</span><br/>\n" + "<br/>\n" +
        link("../../Details/File_1/Script/f1_S1.html", 1, "5") + "<strong>\nClose " + lt +
        "All&gt;</strong><br/>\n" + "<br/>\n" +
        link("../../Details/File_1/Script/f1_S2.html", 1, "6") +
        "<strong>\nReport</strong><br/>\n" + three + "If [ Count " + lt + " 3 ]<br/>\n\n" +
        "<br/>\n" + "<hr/>" + html_page_end() + "\n";
    EXPECT_EQ(page("SearchString_0.html"), crlf(expected));
}

// "Tax" stands only in the formula of Shop's "Price &lt; Cap": the fields group is there for that
// hit alone, with the field's name unmarked and its formula marked.
TEST_F(ExtrasProject, TermFoundOnlyInAFormulaListsTheFieldsGroup) {
    build_shop_and_archive({"Tax"});
    write_search_term_page(2);
    const std::string expected =
        head("Tax") +
        "<span class=\"titlelable\">\nFound: </span><span class=\"titletext\">\n"
        "1 occurrences in <br/>\n" +
        six + "0 relation names, <br/>\n" + six + "0 field names, <br/>\n" + six +
        "1 field calculations, <br/>\n" + six + "0 script names, <br/>\n" + six +
        "0 script statements (contained in 0 script bodies), and<br/>\n" + six +
        "0 layout names<br/>\nin 1 files.</span><br/>\n" +
        "<br/><br/><span class=\"pagehead\">\nShop</span><br/>\n\n" +
        "<span class=\"pagesubhead\">\n<br/>\nFields:</span><br/>\n" + "<br/>\n" +
        link(placeholder, 1, "2") + "<strong>\nPrice &lt; Cap</strong><br/>\n" + three +
        "Cost &lt; 10<br/>" + three + "&amp; <span class=\"findResult\">Tax</span><br/>\n" +
        "<br/>\n" + "<hr/>" + html_page_end() + "\n";
    EXPECT_EQ(page("SearchString_2.html"), crlf(expected));
}

TEST_F(SearchPages, TermFoundNowhereIsShownEncodedWithoutTotals) {
    const std::string expected =
        head("&lt;b&gt; &amp; c") +
        "<p class=\"xref1\">- No occurrence of \"&lt;b&gt; &amp; c\" detected -</p>\n\n" + "<hr/>" +
        html_page_end() + "\n";
    EXPECT_EQ(page("SearchString_1.html"), crlf(expected));
    EXPECT_FALSE(folder.exists("Details/QuorvaneExtras/SearchString_2.html"));
}

// Terms written by hand in the project file: each heading reads as the term's hits would, and no
// term is taken as markup.
TEST_F(ExtrasProject, HandWrittenTermsShowAsTheReportsTextReads) {
    const struct {
        const char* term;
        const char* shown; // HTML
    } cases[] = {
        {"Caf&#233;", "Caf&#233;"}, {"<i>y", "&lt;i&gt;y"},
        {"A & B", "A &amp; B"},     {"Parts &amp; Labour", "Parts &amp; Labour"},
        {"Tab&#9;", "Tab&#9;"},     {"&#xFF;", "&#xFF;"},
    };
    std::vector<std::string> terms;
    for (const auto& c : cases)
        terms.emplace_back(c.term);
    build_shop_and_archive(terms);
    for (int i = 0; i < static_cast<int>(terms.size()); ++i) {
        SCOPED_TRACE(cases[i].term);
        write_search_term_page(2 + i);
        const std::string expected = head(cases[i].shown) +
                                     "<p class=\"xref1\">- No occurrence of \"" + cases[i].shown +
                                     "\" detected -</p>\n\n" + "<hr/>" + html_page_end() + "\n";
        EXPECT_EQ(page("SearchString_" + std::to_string(2 + i) + ".html"), crlf(expected));
    }
}

} // namespace
} // namespace qv::test

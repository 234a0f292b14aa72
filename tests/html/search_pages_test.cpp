// Search result pages over the two-file project of extras_fixture.h: the page of "&lt;" (hits in
// a layout name, a field name and formula, a script name and two equal steps of one script) and
// the page of "<b> & c", found nowhere; both terms are shown encoded.

#include "html/framework/page_markup.h"
#include "html/pages/search/search_page.h"
#include "tests/html/extras_fixture.h"
#include "xmlout/summary_xml.h"

#include <cstddef>

namespace qv::test {
namespace {

// Puts a '\r' before each '\n', so expected text written with plain newlines can be compared with
// pages whose lines end in CRLF; "a\nb" becomes "a\r\nb".
std::string crlf(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

// Builds the expected page start: the title from html_title(), base target "Details", the four
// stylesheet links each followed by a blank line, and the heading quoting the term. The caller
// passes the term already encoded.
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

// Six non-breaking spaces indent each total under "Found:"; three indent the quoted lines under an
// object's name, such as formula lines and script steps.
const std::string six = "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;";
const std::string three = "&nbsp;&nbsp;&nbsp;";
// Each hit of the term inside a name, formula or step is wrapped in a findResult span and keeps
// its encoded spelling.
const std::string lt = "<span class=\"findResult\">&lt;</span>";

// Links to an object's page, aimed at the cross-reference panel of the given file number, with the
// ID in parentheses; link(placeholder, 2, "3") targets "f2_Detl_Xref_Panel".
std::string link(const std::string& address, int file, const std::string& id) {
    return "<a href=\"" + address + "\"\n target=\"f" + std::to_string(file) +
           "_Detl_Xref_Panel\">\n(" + id + ")</a>";
}
// In the expected page the layout and the field link here, while both scripts link to their own
// pages under Details/File_1/Script.
const std::string placeholder = "../html/DummyScriptFrameset.html";

class SearchPages : public ExtrasProject {
  protected:
    // Both files must be built before any search page is written; one page is written per term,
    // numbered from 0.
    void SetUp() override {
        ExtrasProject::SetUp();
        build_shop_and_archive();
        for (int term = 0; term < search_count; ++term)
            write_search_term_page(term);
    }
};

// The total is 0 + 1 + 1 + 1 + 2 + 1 = 6; the two equal steps count as two statements yet show as
// one quoted line under "Report". Archive, file 2, is grouped before Shop, file 1. The formula is
// quoted over two lines, with its "&" encoded.
TEST_F(SearchPages, TermWithHitsListsFilesGroupsAndMarkedTexts) {
    const std::string expected =
        head("&amp;lt;") +
        "<span class=\"titlelable\">\nFound: </span><span class=\"titletext\">\n"
        "6 occurrences in " +
        "<br/>\n" + six + "0 relation names, " + "<br/>\n" + six + "1 field names, " + "<br/>\n" +
        six + "1 field calculations, " + "<br/>\n" + six + "1 script names, " + "<br/>\n" + six +
        "2 script statements (contained in 1 script bodies), and" + "<br/>\n" + six +
        "1 layout names" + "<br/>\nin 2 files.</span><br/>\n" +
        // Archive: its layout
        "<br/><br/><span class=\"pagehead\">\nArchive</span><br/>\n\n" +
        "<span class=\"pagesubhead\">\n<br/>\nLayouts:</span><br/><br/>\n" +
        link(placeholder, 2, "3") + "<strong>\nEntry " + lt + "new&gt;</strong><br/>\n" +
        // Shop: the calculation field, then both scripts
        "<br/><br/><span class=\"pagehead\">\nShop</span><br/>\n\n" +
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

// The raw term "<b> & c" is encoded once in both heading and message; a term found nowhere gets
// this message and no totals or file groups.
TEST_F(SearchPages, TermFoundNowhereIsShownEncodedWithoutTotals) {
    const std::string expected =
        head("&lt;b&gt; &amp; c") +
        "<p class=\"xref1\">- No occurrence of \"&lt;b&gt; &amp; c\" detected -</p>\n\n" + "<hr/>" +
        html_page_end() + "\n";
    EXPECT_EQ(page("SearchString_1.html"), crlf(expected));
    // Pages exist only for terms 0 and 1, so no third page is written.
    EXPECT_FALSE(folder.exists("Details/QuorvaneExtras/SearchString_2.html"));
}

// The text between `open` and the next `close` at or after `from`; empty when absent.
std::string between(const std::string& text, const std::string& open, const std::string& close,
                    std::size_t from = 0) {
    const std::size_t at = text.find(open, from);
    if (at == std::string::npos)
        return "";
    // When close is absent, end is npos and the oversized length makes substr return everything
    // after open. For "x<c>12</c>" with "<c>" and "</c>": at = 1, end = 6, so the result is "12".
    const std::size_t end = text.find(close, at + open.size());
    return text.substr(at + open.size(), end - at - open.size());
}

TEST_F(SearchPages, CountsAgreeWithTheSummary) {
    write_summary_xml();
    const std::string summary = folder.read("Summary.xml");
    for (int t = 0; t < search_count; ++t) {
        const std::string block =
            between(summary, "<search>", "</search>", t == 0 ? 0 : summary.find("</search>") + 1);
        const std::string page_text = page("SearchString_" + std::to_string(t) + ".html");
        const std::string count = between(block, "<count>", "</count>");
        // A zero count must match a page with the no-occurrence message, which has no totals to
        // compare.
        if (count == "0") {
            EXPECT_NE(page_text.find("- No occurrence of"), std::string::npos) << t;
            continue;
        }
        EXPECT_EQ(between(page_text, "titletext\">\r\n", " occurrences in "), count) << t;
        EXPECT_EQ(between(page_text, "<br/>\r\nin ", " files."),
                  std::to_string(count_of(block, "<file name=")))
            << t;
    }
}

} // namespace
} // namespace qv::test

// The project pages and "Summary.xml" over the small three-file project
// (tests/support/reader/project_pages_fixture.h): the Analysis page, written after "Summary.xml"
// as the engine writes them, grades each file with the obsolete counts of the obsolete page, and
// the figures both show agree.
#include "html/pages/project/project_pages.h"
#include "tests/support/line_ends.h"
#include "tests/support/reader/project_pages_fixture.h"
#include "xmlout/summary_xml.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

TEST_F(ProjectPages, AnalysisPageGradesEachFileWithTheObsoleteCountsOfTheObsoletePage) {
    // The Analysis page takes each file's obsolete count from the obsolete page written just
    // before it, so the three pages are written in this order.
    read_shop_project();
    write_summary_xml(); // stores its own obsolete counts, then sets them back to 0
    write_obsolete_page();
    write_analysis_page();

    // Each row holds the file cell, errors / warnings, the obsolete count and depending files /
    // references. These are the same figures the next test reads from Summary.xml: alpha 1 / 0, 4,
    // 1 / 1; Beta 0 / 1, 2, 1 / 4; Zeta 0 / 0, 1, 0 / 0.
    const std::string expected =
        file_table_head("Analysis of ", "Analysis of Project Shop &amp; Co",
                        {"File", "Errors/<br/>Warnings", "Obsolete<br/>Objects",
                         "Dependency<br/>(Files / References)"}) +
        file_cell("top", "A", 2, "alpha") + cell("errorYes", "1 / 0") + cell("ObsoleteLow", "4") +
        cell("DependencyLow", "1 / 1") + "</tr>\n\n" + file_cell("top", "B", 3, "Beta") +
        cell("errorWarning", "0 / 1") + cell("ObsoleteLow", "2") + cell("DependencyLow", "1 / 4") +
        "</tr>\n\n" + file_cell("top", "A", 1, "(Zeta)") + cell("errorNone", "0 / 0") +
        cell("ObsoleteLow", "1") + cell("DependencyNone", "0 / 0") + "</tr>\n\n" + file_table_end;
    EXPECT_EQ(extras_page("Analysis.html"), crlf(expected));
}

/// The text of the first element `tag` after `from` in `text`.
std::string element_after(const std::string& text, const std::string& from,
                          const std::string& tag) {
    // Finds `from`, then the first opening `tag` after it and the first closing tag after that,
    // and returns the text between them. The search is not bounded by the element that holds
    // `from`. A missing `from` or tag gives a "(no ...)" text, such as "(no fieldcount)", that
    // shows up in the failed check.
    const std::size_t start = text.find(from);
    if (start == std::string::npos)
        return "(no " + from + ")";
    const std::size_t open = text.find("<" + tag + ">", start);
    const std::size_t close = text.find("</" + tag + ">", open);
    if (open == std::string::npos || close == std::string::npos)
        return "(no " + tag + ")";
    // The value starts past "<", the tag and ">", hence the 2; for "fieldcount" that is 12
    // characters after the opening.
    const std::size_t value = open + tag.size() + 2;
    return text.substr(value, close - value);
}

TEST_F(ProjectPages, FiguresShownAlsoInSummaryXmlAgreeWithIt) {
    read_shop_project();
    write_summary_xml();
    const std::string summary = folder.read("Summary.xml");
    // The same hand-derived figures as the pages above.
    struct FileFigures {
        const char* file;
        const char* fields;
        const char* relations;
        const char* layouts;
        const char* on_layouts;
        const char* errors;
        const char* warnings;
        const char* obsolete;
        const char* depending_files;
        const char* references;
    };
    for (const FileFigures& f :
         {FileFigures{"alpha", "2", "2", "2", "3", "1", "0", "4", "1", "1"},
          FileFigures{"Beta", "2", "0", "0", "0", "0", "1", "2", "1", "4"},
          FileFigures{"Zeta", "1", "0", "0", "0", "0", "0", "1", "0", "0"}}) {
        // The closing quote makes only a name exactly equal to the file's match, not a longer one
        // starting with it.
        const std::string at = std::string("<file name=\"") + f.file + "\"";
        SCOPED_TRACE(f.file);
        EXPECT_EQ(element_after(summary, at, "fieldcount"), f.fields);
        EXPECT_EQ(element_after(summary, at, "relationcount"), f.relations);
        EXPECT_EQ(element_after(summary, at, "layoutcount"), f.layouts);
        EXPECT_EQ(element_after(summary, at, "fieldonlayoutcount"), f.on_layouts);
        EXPECT_EQ(element_after(summary, at, "errorcount"), f.errors);
        EXPECT_EQ(element_after(summary, at, "warningcount"), f.warnings);
        EXPECT_EQ(element_after(summary, at, "obsoletecount"), f.obsolete);
        EXPECT_EQ(element_after(summary, at, "dependencyfilecount"), f.depending_files);
        EXPECT_EQ(element_after(summary, at, "dependencyreferencecount"), f.references);
    }
    // The totals are the per-file figures summed: fields 2 + 2 + 1 = 5, relations 2 + 0 + 0 = 2,
    // layouts 2, fields on layouts 3 + 0 + 0 = 3. Scripts and script steps have no per-file figure
    // here.
    const std::string head = "<analysissummary>";
    EXPECT_EQ(element_after(summary, head, "files"), "3");
    EXPECT_EQ(element_after(summary, head, "scripts"), "4");
    EXPECT_EQ(element_after(summary, head, "scriptsteps"), "5");
    EXPECT_EQ(element_after(summary, head, "fields"), "5");
    EXPECT_EQ(element_after(summary, head, "relations"), "2");
    EXPECT_EQ(element_after(summary, head, "layouts"), "2");
    EXPECT_EQ(element_after(summary, head, "fields_on_layouts"), "3");
}

} // namespace
} // namespace qv::test

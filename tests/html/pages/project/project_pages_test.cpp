// The project pages of the small three-file project (tests/support/reader/project_pages_fixture.h),
// byte for byte as derived by hand: Structure, Dependency, Obsolete_Objs, HTMLencodings and the two
// dashboard pages. The Analysis page, which follows "Summary.xml", is tested beside it in
// tests/xmlout.
#include "html/pages/project/cell_classes.h"
#include "html/pages/project/project_pages.h"
#include "tests/support/line_ends.h"
#include "tests/support/reader/project_pages_fixture.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

// Each file gets one row in list order, alpha, Beta and then (Zeta). The four totals checked below
// equal column sums: Fields 2+2+1 = 5, Relations 2+0+0 = 2, Layouts 2+0+0 = 2, and Fields on
// Layouts 3+0+0 = 3.
TEST_F(ProjectPages, StructurePageCountsEveryFileAndSumsTheProjectTotals) {
    read_shop_project();
    // Had the page added to the stale value, the first total would read 99 + 5 = 104 instead of 5.
    project_totals[0] = 99; // left by an earlier output: the page starts the totals afresh
    write_structure_page();

    const std::string expected =
        file_table_head("Structure of ", "Structure of Project Shop &amp; Co",
                        {"File", "Fields", "Scripts", "Relations", "Layouts", "Script<br/>Lines",
                         "Fields<br/>on Layouts"}) +
        file_cell("top", "A", 2, "alpha") + count_cells("A", {2, 1, 2, 2, 2, 3}) +
        file_cell("top", "B", 3, "Beta") + count_cells("B", {2, 2, 0, 0, 3, 0}) +
        file_cell("top", "A", 1, "(Zeta)") + count_cells("A", {1, 0, 0, 0, 0, 0}) + file_table_end;
    // The page is compared byte for byte after crlf, so line ends must match as well as the text.
    EXPECT_EQ(extras_page("Structure.html"), crlf(expected));
    EXPECT_EQ(project_totals[0], 5);
    EXPECT_EQ(project_totals[1], 2);
    EXPECT_EQ(project_totals[2], 2);
    EXPECT_EQ(project_totals[3], 3);
}

// "Used by External Files" counts files, not uses. Beta is used by alpha in four ways, yet its
// first cell is 1. Zeta's row is all zeros because neither other file refers to it.
TEST_F(ProjectPages, DependencyPageCountsUsesInBothDirections) {
    read_shop_project();
    write_dependency_page();

    // Beta is used by alpha's script call, relationship and layout, and Beta's script sets a field
    // of alpha (kind 9, shown in Beta's row); alpha is used by Beta's If step.
    const std::string expected =
        file_table_head(
            "Dependencies in ",
            "Dependencies in Project Shop &amp; Co<br/>\n(file-by-file list of dependencies by "
            "other files on each given file)",
            {"File", "Used by<br/>External<br/>Files",
             "Script<br/>Calls from<br/>External<br/>Scripts",
             "Field<br/>References<br/>from External<br/>Scripts",
             "Field<br/>References<br/>from External<br/>Calculated Fields",
             "Script<br/>Settings of<br/>External Fields",
             "Field<br/>Uses by<br/>External<br/>Relations",
             "Field<br/>Appearances<br/>on External<br/>Layouts"}) +
        file_cell("middle", "A", 2, "alpha") + count_cells("A", {1, 0, 1, 0, 0, 0, 0}) +
        file_cell("middle", "B", 3, "Beta") + count_cells("B", {1, 1, 0, 0, 1, 1, 1}) +
        file_cell("middle", "A", 1, "(Zeta)") + count_cells("A", {0, 0, 0, 0, 0, 0, 0}) +
        file_table_end;
    // The table head and the cells share the same helpers as the Structure test, so only the
    // heading text and the column labels differ.
    EXPECT_EQ(extras_page("Dependency.html"), crlf(expected));
}

/// A file's section of the obsolete page: for relations, fields, scripts and layouts in this order,
/// the lines listed (each line's text) and their count line; then the file's total.
std::string obsolete_section(const std::string& file, const std::vector<std::string>& lines) {
    // labels and kinds are parallel by index k, so a section always runs relations, fields,
    // scripts, layouts. The caller must pass four strings in that order.
    const char* labels[] = {"Relations:", "Fields:", "Scripts:", "Layouts:"};
    const char* kinds[] = {"relation", "field", "script", "layout"};
    // Each section opens with the file's name as a page heading. The file's own list lines follow
    // it.
    std::string text = "<span class=\"pagehead\">\n" + file + "</span><br/>\n";
    int total = 0;
    for (int k = 0; k < 4; ++k) {
        // An empty string means the file has no obsolete object of that kind. Otherwise this
        // helper expects exactly one. For Beta, {"", field, script, ""} gives a total of 2.
        const int count = lines[k].empty() ? 0 : 1;
        total += count;
        // The layouts line is the last in the section and closes with two breaks. The other three
        // kinds close with three.
        text += std::string("<span class=\"pagesubhead\">\n") + labels[k] + "</span><br/><br/>\n" +
                lines[k] + "<br/><span class=\"summary\">\n" + std::to_string(count) +
                " obsolete " + kinds[k] + "(s) found in file: " + file + "</span>" +
                (k == 3 ? "<br/><br/>" : "<br/><br/><br/>") + "\n";
    }
    // The per-file total is the sum of the four 0-or-1 counts, so it ranges from 0 to 4.
    return text + "<span class=\"summary\">\nTotal of " + std::to_string(total) +
           " obsolete object(s) found in file: " + file + "</span><br/><br/><br/>\n";
}

// The page lists one file section after another and then a grand total. It also stores each file's
// count in the file, which is checked at the end.
TEST_F(ProjectPages, ObsoletePageListsOneObjectOfEachKindAndStoresTheFileTotals) {
    read_shop_project();
    write_obsolete_page();

    // The note is fixed text, the same for every project. It is placed after the project heading.
    const std::string note =
        "Note: This list contains elements that are not used by other Scripts, Fields, Layouts or "
        "Relations in the system; the objects may be used on an ad-hoc basis (such as a Script "
        "that is performed administratively from ScriptMaker) or contain otherwise useful "
        "information.<p>Quorvane&trade; currently identifies Scripts which are executed by a "
        "\"Perform Script\" statement attached to a Button on a Layout as being used. However, "
        "Buttons may also have other kinds of Script Statements attached to them (e.g. \"Cut\"), "
        "and the objects which are affected by such Buttons are not currently identified by "
        "Quorvane&trade; as being used.<p>Also, Fields or Relations which are used in the "
        "creation of Value Lists are not currently identified as being used, nor are Scripts "
        "which are performed only upon opening or closing a file.<p>We plan to address all of "
        "these issues in future releases of Quorvane&trade;.  In the meantime, please use caution "
        "when referring to the list of \"Obsolete Objects\".</p>\n";
    // Form A links the object's frameset (a second "&nbsp;" below ID 10); form B, for a file
    // without detail pages of the kind, the kind's placeholder.
    const std::string alpha = obsolete_section(
        "alpha", {"<a href=\"../../Details/File_2/Relation/f2_R2.html\"\n target=\"f2_Detl_Xref_"
                  "Panel\">\n(2)</a>&nbsp;&nbsp;Unused Rel<br/>\n",
                  "<a href=\"../../Details/File_2/Field/f2_F2.html\"\n target=\"f2_Detl_Xref_"
                  "Panel\">\n(12)</a>&nbsp;Old Not&#233;<br/>\n",
                  "<a href=\"../../Details/File_2/Script/f2_S1.html\"\n target=\"f2_Detl_Xref_"
                  "Panel\">\n(1)</a>&nbsp;&nbsp;Start<br/>\n",
                  "<a href=\"../../Details/File_2/Layout/f2_L2.html\"\n target=\"f2_Detl_Xref_"
                  "Panel\">\n(2)</a>&nbsp;&nbsp;Spare<br/>\n"});
    // Beta's field links its detail page in form A. Beta's script uses the script placeholder in
    // form B, where a space and a line break follow the ID instead of "&nbsp;".
    const std::string beta = obsolete_section(
        "Beta", {"",
                 "<a href=\"../../Details/File_3/Field/f3_F2.html\"\n target=\"f3_Detl_Xref_"
                 "Panel\">\n(20)</a>&nbsp;Stale<br/>\n",
                 "<a href=\"../html/DummyScriptFrameset.html\"\n target=\"f3_Detl_Xref_Panel\">\n"
                 "(8) </a>\nLonely&#8217;s<br/>\n",
                 ""});
    // Zeta is file 1, so its link targets the f1 panel even though it is listed last. Its one
    // obsolete field is shown in placeholder form B.
    const std::string zeta = obsolete_section(
        "Zeta", {"",
                 "<a href=\"../html/DummyFieldFrameset.html\"\n target=\"f1_Detl_Xref_Panel\">\n"
                 "(1) </a>\nZ<br/>\n",
                 "", ""});
    // The grand total is the sum of the file totals: 4 + 2 + 1 = 7, over the 3 listed files.
    const std::string expected =
        summary_frame_start("Obsolete Objects") +
        "Obsolete Objects in Project: <br/>Shop &amp; Co</span><br/><br/>\n\n" + note +
        "<br/><br/>\n\n" + alpha + beta + zeta +
        "<span class=\"summary\">\nGrand total of 7 obsolete object(s) found in 3 "
        "files.</span>\n<br/><br/>\n<hr/>" +
        page_end_text + "\n";
    // The stored counts must agree with the section totals built above: one per kind for alpha,
    // and field plus script for Beta.
    EXPECT_EQ(extras_page("Obsolete_Objs.html"), crlf(expected));
    EXPECT_EQ(file("alpha")->obsolete_count, 4);
    EXPECT_EQ(file("Beta")->obsolete_count, 2);
    EXPECT_EQ(file("Zeta")->obsolete_count, 1);
}

// Each row shows the entity as rendered, then its source text with the leading "&" written as
// "&amp;" so that it shows literally.
TEST_F(ProjectPages, EncodingsPageListsEveryEncodingMetInCaseBlindTextOrder) {
    read_shop_project();
    write_encodings_page();

    // The head links the style sheets of the other finding pages of the folder.
    std::string expected = "<html>\n<head>\n";
    // All four style sheets are linked from ../html, in this fixed order.
    for (const char* sheet :
         {"quorvaneCore", "quorvaneDashboard", "quorvaneScriptDetail", "quorvaneDetails"})
        expected += std::string("<link rel=\"stylesheet\" title=\"Default\"\nhref=\"../html/") +
                    sheet + ".css\">\n\n";
    expected += "<title>\n\nQuorvane Analysis of Shop &amp; Co\n"
                "</title>\n\n<base target=\"Details\">\n\n</head>\n<body>\n\n"
                "<table border=\"1\" align=\"center\" width=\"40%\">\n<thead>\n"
                "<th align=\"left\" valign=\"bottom\">Character</th>\n"
                "<th align=\"left\" valign=\"bottom\">HTML Encoding</th>\n"
                "</thead>\n<tbody>\n";
    // The order compares text, not numbers. "#233;" comes before "#8217;" because '2' < '8', and
    // every '#' entry precedes the named ones. The next test expects amp, gt, lt and quot too, for
    // a report whose field name holds none of these characters.
    for (const char* rest : {"#233;", "#8217;", "amp;", "gt;", "lt;", "quot;"})
        expected +=
            std::string("<tr>\n<td>\n&") + rest + "</td>\n<td>\n&amp;" + rest + "</td>\n</tr>\n\n";
    expected += "</tbody></table>\n<br/>\n";
    EXPECT_EQ(extras_page("HTMLencodings.html"), crlf(expected));
}

// "é" (233) comes 32 codes after "É" (201), met before it in the same report: both are listed.
TEST_F(ProjectPages, EncodingsPageListsACharacterMet32CodesAfterAnother) {
    // This test needs a one-file project of its own. The Shop fixture's text never contains "É".
    list_files({"Caf"});
    // The field name is "Été", which holds both the capital and the small accented letter.
    write_report("caf.xml", "Caf", catalog("FieldCatalog", text_field("\u00c9t\u00e9", 1)));
    run_passes();
    write_encodings_page();

    std::string rows;
    // "#201;" sorts before "#233;" because their third characters compare '0' < '3'.
    for (const char* rest : {"#201;", "#233;", "amp;", "gt;", "lt;", "quot;"})
        rows +=
            std::string("<tr>\n<td>\n&") + rest + "</td>\n<td>\n&amp;" + rest + "</td>\n</tr>\n\n";
    const std::string page = extras_page("HTMLencodings.html");
    // Only the table body is searched for, so the page head is not pinned by this test.
    EXPECT_NE(page.find(crlf("<tbody>\n" + rows + "</tbody>")), std::string::npos) << page;
}

// The frameset lives in Details/html, so "../QuorvaneExtras/Structure.html" reaches the extras
// folder beside it. The left column is 200 pixels wide.
TEST_F(ProjectPages, DashboardFramesetShowsTheMainPageBesideTheStructurePage) {
    read_shop_project();
    write_dashboard_frameset();
    EXPECT_EQ(page("Details/html/Dashboard_Structure.html"),
              crlf("<html>\n<head>\n<title>\nQuorvane Analysis of Shop &amp; Co</title>\n"
                   "</head>\n\n<frameset cols=\"200, *\">\n"
                   "<frame src=\"dashboard_main.html\" name=\"Dashboard_Main\">\n"
                   "<frame src=\"../QuorvaneExtras/Structure.html\" "
                   "name=\"Dashboard_Details\">\n\n</frameset>\n</html>\n"));
}

// Each dashboard button is one table row linking into the extras folder. The page's base target
// sends the link into the Dashboard_Details frame.
std::string button(const std::string& page, const std::string& label) {
    return "<tr valign=\"top\">\n<td class=\"mainbutton\">\n<a href=\"../QuorvaneExtras/" + page +
           "\"\n class=\"mainbutton\">\n" + label + "</a>\n</td>\n</tr>\n\n";
}

// An empty value still yields both spans, with a line break before the closing tag, as Programmer
// and Comments show below.
std::string label_data(const std::string& label, const std::string& value) {
    return "<span class=\"label\">\n" + label + "</span><br/>\n<span class=\"data\">\n" + value +
           "\n</span><br/>\n";
}

// Fields 5, Relations 2, Layouts 2 and Fields on Layouts 3 equal the Structure totals. Script
// Steps Read 5 equals the Script Lines column, 2+3+0. The client text is shown already encoded.
TEST_F(ProjectPages, DashboardMainPageShowsButtonsProjectRunFiguresAndContact) {
    read_shop_project();
    write_structure_page(); // the project totals that the dashboard shows
    write_dashboard_main();

    const std::string expected =
        "<html>\n<head>\n<link rel=\"stylesheet\" title=\"Default\"\nhref=\"quorvaneCore.css\">\n"
        "<link rel=\"stylesheet\" title=\"Default\"\nhref=\"quorvaneMain.css\">\n"
        "<base target=\"Dashboard_Details\">\n</head>\n<body>\n<p><img src=\"quorvane.gif\"\n"
        "alt=\"QUORVANE&trade; Design Analysis for FileMaker Pro\">\n<hr/>\n\n"
        "<div class=\"map\">\n\n<table>\n" +
        button("Structure.html", "Structure") + button("Analysis.html", "Analysis") +
        button("Err_Warn.html", "Errors/Warnings") +
        button("Obsolete_Objs.html", "Obsolete Objects") + button("Dependency.html", "Dependency") +
        button("Search_Results.html", "Search Results") + "</table>\n</div></p>\n<hr/>\n\n" +
        "<p>\n" + label_data("Client:", "A&amp;B &lt;x&gt;") +
        label_data("Project:", "Shop &amp; Co") + label_data("Programmer:", "") +
        label_data("Comments:", "") + label_data("Version:", "2.0") + "</p>\n\n<hr/>\n\n\n" +
        "<p>\n<span class=\"label\">\nAnalysis Summary:</span><br/>\n<span class=\"data2\">\n"
        "Date: 2026-12-14</span></p>\n\n<p>\n<span class=\"data2\">\nFiles: 3<br/>\n"
        "Scripts: 4<br/>\nScript Steps Read: 5<br/>\nFields: 5<br/>\nRelations: 2<br/>\n"
        "Layouts: 2<br/>\nFields on Layouts: 3<br/>\nTime:  0 min,   1.5 sec.</span></p>\n\n"
        "<hr/>\n\n\n" +
        "<p>\n<a href=\"https://www.example.com/quorvane/\" target=\"_blank\">\n"
        "<img src=\"quorvane_logo.gif\" border=\"0\">\n</a>\n<br/><br/><span class=\"data2\">\n"
        "<strong>Quorvane</strong><br/><br/>\n1 Example Street<br/>\nSuite 100<br/>\n"
        "Exampletown, EX 00000<br/><br/>\n000-000-0000 tel<br/>\n000-000-0001 fax<br/><br/>\n"
        "<a href=\"https://www.example.com/quorvane/\" target=\"_blank\">\n"
        "www.example.com/quorvane/</a>\n</span></body>\n</html>\n";
    // The time line keeps its padded spacing, "  0 min,   1.5 sec.", and the comparison includes
    // those spaces.
    EXPECT_EQ(page("Details/html/dashboard_main.html"), crlf(expected));
}

// No project is read here, so the title and date are set directly. The pages then come from empty
// file lists.
TEST_F(ProjectPages, WithoutFilesThePagesHaveTheirHeadsAndZeroTotals) {
    project_title = "Shop &amp; Co";
    project_date = "2026-12-14";
    write_structure_page();
    write_obsolete_page();
    // With no files, the Structure table has its head and end and no rows.
    EXPECT_EQ(extras_page("Structure.html"),
              crlf(file_table_head("Structure of ", "Structure of Project Shop &amp; Co",
                                   {"File", "Fields", "Scripts", "Relations", "Layouts",
                                    "Script<br/>Lines", "Fields<br/>on Layouts"}) +
                   file_table_end));
    // The note's closing breaks lead straight into the grand total, since no file section stands
    // between them.
    EXPECT_NE(extras_page("Obsolete_Objs.html")
                  .find(crlf("<br/><br/>\n\n<span class=\"summary\">\nGrand total of 0 obsolete "
                             "object(s) found in 0 files.</span>\n<br/><br/>\n<hr/>")),
              std::string::npos);
}

// The two names differ only in case and are counted as one file. Both the obsolete page and the
// dashboard show 1.
TEST_F(ProjectPages, ANameListedTwiceCountsAsOneFile) {
    project_date = "2026-12-14";
    list_files({"Zeta", "ZETA"});
    write_obsolete_page();
    write_dashboard_main();
    EXPECT_NE(extras_page("Obsolete_Objs.html").find("object(s) found in 1 files."),
              std::string::npos);
    EXPECT_NE(page("Details/html/dashboard_main.html").find("Files: 1<br/>"), std::string::npos);
}

// The first argument to error_cell_class decides "errorYes" whenever it is nonzero, even with 12
// as the second. Only when it is 0 does the second argument choose between "errorNone" and
// "errorWarning".
TEST(ProjectCellClasses, GradesFollowTheBoundsAndTheSign) {
    EXPECT_EQ(error_cell_class(0, 0), "errorNone");
    EXPECT_EQ(error_cell_class(0, 1), "errorWarning");
    EXPECT_EQ(error_cell_class(1, 0), "errorYes");
    EXPECT_EQ(error_cell_class(3, 12), "errorYes");
    // The bounds are at or below 0 for None (so -1 counts as None), 1 to 50 for Low, 51 to 100 for
    // Medium, and above 100 for High. Each boundary value is tested on both sides.
    const struct {
        int count;
        const char* grade;
    } cases[] = {{-1, "None"},   {0, "None"},     {1, "Low"},   {50, "Low"},
                 {51, "Medium"}, {100, "Medium"}, {101, "High"}};
    // The obsolete and dependency classes share these bounds and differ only in their prefix. The
    // streamed count names the failing case.
    for (const auto& c : cases) {
        EXPECT_EQ(obsolete_cell_class(c.count), std::string("Obsolete") + c.grade) << c.count;
        EXPECT_EQ(dependency_cell_class(c.count), std::string("Dependency") + c.grade) << c.count;
    }
}

} // namespace
} // namespace qv::test

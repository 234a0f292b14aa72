// The HTML report end to end: the stand-in front end runs the XML utility and the engine with the
// HTML report switched on, and the whole written report is checked as a browser meets it (links,
// CR LF line ends, an HTML parser), on the sample project and on a project whose names carry
// markup characters and non-ASCII letters.
#include "tests/support/report_check.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"
#include "tests/support/utf16_fixture.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace qv {
namespace {

#if defined(QV_ENGINE_EXE) && defined(QV_XML_UTIL_EXE) && defined(QV_SOURCE_DIR)

const std::string source_dir = QV_SOURCE_DIR;

class HtmlReport : public ::testing::Test {
  protected:
    void SetUp() override {
        if (access("/usr/bin/python3", X_OK) != 0 || access("/usr/bin/xmllint", X_OK) != 0)
            GTEST_SKIP() << "python3 and xmllint are needed";
    }
    test::ProgramRun run_front_end(const std::string& reports, std::vector<std::string> options) {
        std::vector<std::string> args = {source_dir + "/tools/frontend/frontend.py",
                                         reports,
                                         temp / "root",
                                         "--work",
                                         temp / "work",
                                         "--xml-util",
                                         QV_XML_UTIL_EXE,
                                         "--engine",
                                         QV_ENGINE_EXE,
                                         "--date",
                                         "2026-12-14",
                                         "--html-report",
                                         "yes"};
        args.insert(args.end(), options.begin(), options.end());
        return test::run_program("/usr/bin/python3", temp.path(), args);
    }
    test::ReportCheck check() const {
        return test::check_report(temp / "root", source_dir + "/tools/frontend/static", {});
    }
    test::TempFolder temp;
};

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

TEST_F(HtmlReport, SampleProjectGivesASoundWholeReport) {
    const test::ProgramRun run =
        run_front_end(source_dir + "/examples", {"--search", "Repair", "--search", "<b> & c"});
    EXPECT_EQ(run.exit_status, 0) << run.out << run.err;
    EXPECT_EQ(run.err.find("The HTML report is incomplete"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("Report complete."), std::string::npos);
    // The largest cascade is a field's: Repairs "Total" uses "Labour Cost" (which uses "Labour
    // Hours" and "gLabour Rate") and "Parts Cost" (which uses Parts "Line Total", which uses "Unit
    // Price" and "Quantity"): seven expansions, more than the two of the deepest script cascade.
    EXPECT_NE(run.out.find("\nMaximum cascade depth: 7\n"), std::string::npos);
    EXPECT_NE(run.out.find("Script details and script cross-references for file: Customers"),
              std::string::npos);
    EXPECT_NE(run.out.find("Dashboard:   " + temp / "root/Details/html/Dashboard_Structure.html"),
              std::string::npos)
        << run.out;

    EXPECT_TRUE(temp.exists("root/Details/File_1/Script/f1_Scripts_Custom.html"));
    EXPECT_TRUE(temp.exists("root/Details/File_3/Script/f3_S1_X.html"));
    EXPECT_TRUE(temp.exists("root/Details/File_2/Field/f2_Fields_GTL.html"));
    EXPECT_TRUE(temp.exists("root/Details/File_2/Field/f2_F12_X.html"));
    EXPECT_TRUE(temp.exists("root/Details/File_3/Relation/f3_Relations_RFile.html"));
    EXPECT_TRUE(temp.exists("root/Details/File_3/Relation/f3_R1_D.html"));
    EXPECT_TRUE(temp.exists("root/Details/File_1/Layout/f1_Layouts_Uses.html"));
    EXPECT_TRUE(temp.exists("root/Details/File_1/Layout/f1_L1_X.html"));
    EXPECT_TRUE(temp.exists("root/Details/QuorvaneExtras/FatalErrors.html"));
    EXPECT_TRUE(temp.exists("root/Details/QuorvaneExtras/SearchString_1.html"));
    // "Repair" stands in one step each of "New Repair for Customer" and "New Repair" (whose names
    // hold it too) and of "Print Parts List": three bodies.
    EXPECT_NE(temp.read("root/Details/QuorvaneExtras/SearchString_0.html")
                  .find("3 script statements (contained in 3 script bodies), and"),
              std::string::npos);
    const test::ReportCheck result = check();
    EXPECT_GT(result.pages, 50);
    EXPECT_GT(result.links, 500);
    EXPECT_TRUE(result.problems.empty()) << joined(result.problems);
    // The list table heads and the details panels draw the two complaints their layouts call for.
    EXPECT_FALSE(result.tolerated.empty());
}

// The dashboard's seven figures are those of "Summary.xml". On the sample they all differ, so a
// figure taken from another one's count shows.
TEST_F(HtmlReport, DashboardFiguresAreTheSummarysOnTheSample) {
    const test::ProgramRun run = run_front_end(source_dir + "/examples", {});
    ASSERT_EQ(run.exit_status, 0) << run.out << run.err;
    const std::string dashboard = temp.read("root/Details/html/dashboard_main.html");
    const std::string summary = temp.read("root/Summary.xml");
    const struct {
        const char* label;   ///< on the dashboard
        const char* element; ///< in "Summary.xml"
        const char* figure;  ///< as counted by hand from examples/src
    } figures[] = {
        {"Files: ", "files", "3"},
        {"Scripts: ", "scripts", "11"},
        {"Script Steps Read: ", "scriptsteps", "60"},
        {"Fields: ", "fields", "40"},
        {"Relations: ", "relations", "7"},
        {"Layouts: ", "layouts", "6"},
        {"Fields on Layouts: ", "fields_on_layouts", "20"},
    };
    for (const auto& f : figures) {
        SCOPED_TRACE(f.label);
        const std::string element = std::string("<") + f.element + ">";
        EXPECT_NE(summary.find(element + f.figure + "</" + f.element + ">"), std::string::npos);
        // On the dashboard the label follows a line end, and a line break follows the figure.
        EXPECT_NE(dashboard.find(std::string("\n") + f.label + f.figure + "<br/>\r\n"),
                  std::string::npos)
            << dashboard;
    }
}

TEST_F(HtmlReport, MarkupAndNonAsciiInNamesReachThePagesEncodedOnce) {
    temp.make_folder("reports");
    ASSERT_TRUE(test::write_utf16_file(
        temp / "reports/rd.xml",
        "<FMPReport><File><Name>R&amp;D</Name>"
        "<FieldCatalog><Field><Name>Caf\u00e9 &lt;Total&gt;</Name><ID>1</ID>"
        "<DataType>NUMBER</DataType><FieldType>NORMAL</FieldType></Field></FieldCatalog>"
        "<ScriptCatalog>"
        "<Script><Name>Price &lt; 10 &amp; \"Caf\u00e9\"</Name><ID>7</ID>"
        "<Step><Command>Set Field</Command><Chunk>[ </Chunk><Reference><Type>FIELD_REF</Type>"
        "<Name>Caf\u00e9 &lt;Total&gt;</Name><ID>1</ID><FileName>R&amp;D</FileName></Reference>"
        "<Chunk>, \"a &lt; b &amp; \u00e9\" ]</Chunk></Step>"
        "<Step><Command>Perform Script</Command><Chunk>[ </Chunk><Reference>"
        "<Type>SCRIPT_REF</Type><Name>Other</Name><ID>8</ID><FileName>R&amp;D</FileName>"
        "</Reference><Chunk> ]</Chunk></Step></Script>"
        "<Script><Name>Other</Name><ID>8</ID><Step><Command>Beep</Command></Step></Script>"
        "</ScriptCatalog></File></FMPReport>",
        {.bom = true}));
    const test::ProgramRun run = run_front_end(temp / "reports", {});
    EXPECT_EQ(run.exit_status, 0) << run.out << run.err;
    const test::ReportCheck result = check();
    EXPECT_TRUE(result.problems.empty()) << joined(result.problems);

    const std::string list = temp.read("root/Details/File_1/Script/f1_Scripts_Name.html");
    EXPECT_NE(list.find("<title>\r\nScript List: R&amp;D</title>"), std::string::npos);
    EXPECT_NE(list.find("<td>\r\nPrice &lt; 10 &amp; \"Caf&#233;\"</td>"), std::string::npos)
        << list;
    const std::string details = temp.read("root/Details/File_1/Script/f1_S1_D.html");
    EXPECT_NE(details.find("R&amp;D: Price &lt; 10 &amp; \"Caf&#233;\" (7)</span>"),
              std::string::npos)
        << details;
    const std::string field = temp.read("root/Details/File_1/Field/f1_F1_X.html");
    EXPECT_NE(field.find("R&amp;D: Caf&#233; &lt;Total&gt; (1)</span>"), std::string::npos)
        << field;
    for (const char* page :
         {"Script/f1_S1.html", "Script/f1_S1_D.html", "Script/f1_S1_X.html", "Script/f1_S2_X.html",
          "Script/f1_Scripts_Custom.html", "Script/f1_Scripts_Uses.html", "Field/f1_F1.html",
          "Field/f1_F1_D.html", "Field/f1_F1_X.html", "Field/f1_Fields_Name.html"}) {
        const std::string text = temp.read(std::string("root/Details/File_1/") + page);
        ASSERT_FALSE(text.empty()) << page;
        for (const char* twice : {"&amp;lt;", "&amp;amp;", "&amp;#", "&amp;quot;", "&#38;"})
            EXPECT_EQ(text.find(twice), std::string::npos) << page << " holds " << twice;
        EXPECT_EQ(text.find("\xe9"), std::string::npos) << page;
    }
}

// Three files: Orders (every page on), Parts (no field or relationship pages) and Stock (no page
// group in the project file, so no detail pages). The output limit of 8 lets the chain of scripts
// "Step 1" ... "Step 11" reach the nesting limit (nine levels) and cuts the cascade of "Total"
// (Net and Tax use each other down to the nesting limit, then Tax and Parts' "Cost" are refused).
// Each panel whose texts link to an object it did not write ends with the closing list; every
// formula links a field of a file without field pages to the placeholder.
TEST_F(HtmlReport, CutCascadesAndFilesWithoutPagesLeaveNoLinkWithoutItsTarget) {
    const auto ref = [](const std::string& type, const std::string& name, int id,
                        const std::string& file) {
        return "<Reference><Type>" + type + "</Type><Name>" + name + "</Name><ID>" +
               std::to_string(id) + "</ID><FileName>" + file + "</FileName></Reference>";
    };
    const auto field = [](const std::string& name, int id, const std::string& calculation) {
        std::string text =
            "<Field><Name>" + name + "</Name><ID>" + std::to_string(id) + "</ID><DataType>NUMBER";
        if (calculation.empty())
            return text + "</DataType><FieldType>NORMAL</FieldType></Field>";
        return text + "</DataType><FieldType>CALCULATED</FieldType><Calculation>" + calculation +
               "</Calculation></Field>";
    };
    const auto chunk = [](const std::string& text) { return "<Chunk>" + text + "</Chunk>"; };
    const auto perform = [&](const std::string& name, int id, const std::string& file) {
        return "<Step><Command>Perform Script</Command>" + chunk("[ ") +
               ref("SCRIPT_REF", name, id, file) + chunk(" ]") + "</Step>";
    };
    const auto report = [&](const std::string& file, const std::string& catalogs) {
        ASSERT_TRUE(test::write_utf16_file(temp / ("reports/" + file + ".xml"),
                                           "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n"
                                           "<FMPReport type=\"Report\"><File><Name>" +
                                               file + "</Name>" + catalogs + "</File></FMPReport>",
                                           {.bom = true}));
    };
    temp.make_folder("reports");
    std::string steps;
    for (int i = 1; i <= 11; ++i)
        steps += "<Script><Name>Step " + std::to_string(i) + "</Name><ID>" + std::to_string(i) +
                 "</ID>" +
                 (i < 11 ? perform("Step " + std::to_string(i + 1), i + 1, "Orders") : "") +
                 "</Script>";
    report("Orders",
           "<FieldCatalog>" +
               field("Total", 1,
                     ref("FIELD_REF", "Net", 2, "Orders") + chunk(" + ") +
                         ref("FIELD_REF", "Tax", 3, "Orders") + chunk(" + ") +
                         ref("FIELD_REF", "Cost", 1, "Parts")) +
               field("Net", 2, ref("FIELD_REF", "Tax", 3, "Orders") + chunk(" * 0.8")) +
               field("Tax", 3, ref("FIELD_REF", "Net", 2, "Orders") + chunk(" * 0.2")) +
               field("Part ID", 4, "") +
               field("Stock Value", 5, ref("FIELD_REF", "Value", 1, "Stock")) +
               "</FieldCatalog><RelationCatalog><Relation><Name>Order Parts</Name><ID>1</ID>"
               "<ParentField>" +
               ref("FIELD_REF", "Part ID", 4, "Orders") + "</ParentField><ChildField>" +
               ref("FIELD_REF", "Part Key", 3, "Parts") +
               "</ChildField></Relation></RelationCatalog><ScriptCatalog>" + steps +
               "</ScriptCatalog>");
    report("Parts", "<FieldCatalog>" +
                        field("Cost", 1, ref("FIELD_REF", "Price", 2, "Parts") + chunk(" * 2")) +
                        field("Price", 2, "") +
                        field("Part Key", 3, ref("FIELD_REF", "Code", 4, "Parts")) +
                        field("Code", 4, "") +
                        "</FieldCatalog><ScriptCatalog><Script><Name>Reorder</Name><ID>1</ID>" +
                        perform("Step 1", 1, "Orders") + "</Script></ScriptCatalog>");
    report("Stock", "<FieldCatalog>" +
                        field("Value", 1,
                              ref("FIELD_REF", "Qty", 2, "Stock") + chunk(" * ") +
                                  ref("FIELD_REF", "Unit Cost", 3, "Stock")) +
                        field("Qty", 2, "") + field("Unit Cost", 3, "") + "</FieldCatalog>");

    temp.make_folder("root/Details/html");
    temp.make_folder("root/Details/QuorvaneExtras");
    for (const char* number : {"1", "2", "3"})
        for (const char* kind : {"Script", "Field", "Relation", "Layout"})
            temp.make_folder(std::string("root/Details/File_") + number + "/" + kind);
    std::filesystem::copy(source_dir + "/tools/frontend/static", temp / "root",
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    temp.make_folder("work");
    temp.write("work/Quorvane_dat.tab",
               "--BEGIN--\n--ENVIRONMENT--\nReportRoot: " + temp / "root" +
                   "\nXMLinputPath: " + temp / "reports" +
                   "/\n\n--FILES--\nOrders\nParts\nStock\n\n--CUSTOM--\nProject: Cut cascades\n"
                   "Date: 2026-12-14\n\n--OPTIONS--\nXML_OBJS: no\nXML_SUMM: no\nHTML_RPT: yes\n"
                   "OUTPUT_LIMIT:8\nSCR_ERR: yes\n\n--SEARCH--\nPrice\n\n--HTML_OPTIONS--\n"
                   "Orders\nyes\nyes\nyes\nyes\nParts\nyes\nno\nno\nyes\n\n--XMLINPUT--\n"
                   "Orders.xml\nParts.xml\nStock.xml\n\n");
    std::filesystem::create_symlink(QV_ENGINE_EXE, temp / "work/quorvane_engine");
    const test::ProgramRun run = test::run_program(temp / "work/quorvane_engine", temp / "work");
    ASSERT_EQ(run.exit_status, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("\nReport complete.\n"), std::string::npos) << run.out;

    // The four conditions hold: no field or relationship pages for Parts, no detail pages for
    // Stock, a cascade at the nesting limit and one cut by the output limit.
    EXPECT_FALSE(temp.exists("root/Details/File_2/Field/f2_F1.html"));
    EXPECT_FALSE(temp.exists("root/Details/File_2/Relation/f2_R1.html"));
    EXPECT_TRUE(temp.exists("root/Details/File_2/Script/f2_S1.html"));
    EXPECT_FALSE(temp.exists("root/Details/File_3/Field/f3_F1.html"));
    const std::string steps_xref = temp.read("root/Details/File_1/Script/f1_S1_X.html");
    EXPECT_NE(steps_xref.find("(more references at the next level)"), std::string::npos);
    const std::string total_xref = temp.read("root/Details/File_1/Field/f1_F1_X.html");
    EXPECT_NE(total_xref.find("(cascade limit exceeded"), std::string::npos);

    const std::string list_head =
        "<p class=\"sectionheader\">\r\n%s Beyond the Cascade</p>\r\n<em class=\"morecalls\">\r\n"
        "(the cascade stopped before these: each opens on its own page)</em><br/>\r\n";
    const auto head_of = [&](const std::string& kind) {
        std::string head = list_head;
        return head.replace(head.find("%s"), 2, kind);
    };
    // Step 10's heading, at the nesting limit, performs Step 11.
    EXPECT_NE(temp.read("root/Details/File_1/Script/f1_S1_D.html")
                  .find("</blockquote>\r\n\r\n" + head_of("Scripts") +
                        "<a name=\"1_S11\"></a>\r\nStep 11\r\n"
                        "<a href=\"../../../Details/File_1/Script/f1_S11.html\"\r\n"
                        " target=\"f1_Detl_Xref_Panel\">\r\n(11)</a><br/>\r\n<p><hr/></p>"),
              std::string::npos);
    // Parts' Reorder reaches Step 9 at the nesting limit, whose heading performs Step 10.
    EXPECT_NE(temp.read("root/Details/File_2/Script/f2_S1_D.html")
                  .find(head_of("Scripts") + "<a name=\"1_S10\"></a>\r\n"
                                             "<strong>Orders: </strong>Step 10\r\n"),
              std::string::npos);
    // Cost was refused at the output limit; its formula uses Parts' Price.
    const std::string total_details = temp.read("root/Details/File_1/Field/f1_F1_D.html");
    EXPECT_NE(total_details.find("<hr/>\r\n" + head_of("Fields") +
                                 "<a name=\"2_F2\"></a>\r\n<strong>Parts: </strong>Price\r\n"
                                 "<a href=\"../../html/DummyScriptFrameset.html\"\r\n"
                                 " target=\"f2_Detl_Xref_Panel\">\r\n(2)</a><br/>\r\n\r\n"
                                 "<p class=\"footer\">"),
              std::string::npos)
        << total_details;
    // Stock's Value, shown on Orders' page, links its own file's fields to the placeholder.
    EXPECT_NE(temp.read("root/Details/File_1/Field/f1_F5_D.html")
                  .find("Qty</a>\r\n<a href=\"../../html/DummyScriptFrameset.html\"\r\n"
                        " target=\"f3_Detl_Xref_Panel\">\r\n(2)</a>"),
              std::string::npos);

    const test::ReportCheck result = check();
    EXPECT_GT(result.pages, 50);
    EXPECT_TRUE(result.problems.empty()) << joined(result.problems);
}

#if defined(QV_GENERATE_PROJECT_EXE)

TEST_F(HtmlReport, GeneratedProjectWithEveryOutputOnGivesASoundWholeReport) {
    // 3 files of 200 objects of each kind, references across files, every output switched on.
    const std::string project = temp / "generated";
    const test::ProgramRun generated = test::run_program(
        QV_GENERATE_PROJECT_EXE, temp.path(),
        {"--out", project, "--files", "3", "--objects", "200", "--xml", "--html"});
    ASSERT_EQ(generated.exit_status, 0) << generated.out << generated.err;
    // The front end's static files, as it would lay them out.
    std::filesystem::copy(source_dir + "/tools/frontend/static", project + "/report",
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    std::filesystem::create_symlink(QV_ENGINE_EXE, project + "/quorvane_engine");
    const test::ProgramRun run = test::run_program(project + "/quorvane_engine", project);
    ASSERT_EQ(run.exit_status, 0) << run.err;
    EXPECT_NE(run.out.find("\nReport complete.\n"), std::string::npos);

    const test::ReportCheck result =
        test::check_report(project + "/report", source_dir + "/tools/frontend/static");
    // Every object's three detail pages, the list pages and the project pages.
    EXPECT_GT(result.pages, 3 * 4 * 200 * 3);
    EXPECT_TRUE(result.problems.empty()) << joined(result.problems);
}

#endif
#endif

} // namespace
} // namespace qv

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

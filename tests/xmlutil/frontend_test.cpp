// The stand-in front end (tools/frontend/frontend.py) on small fixtures: the project file it
// writes, the report-root tree, the utility's rejection of a report, and how it starts the engine.
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"
#include "tests/support/utf16_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace qv {
namespace {

#if defined(QV_XML_UTIL_EXE) && defined(QV_SOURCE_DIR)

using test::TempFolder;

// The python3 program on the PATH, or empty.
std::string find_python() {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path != nullptr ? path : "/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        const std::string candidate = folder + "/python3";
        if (!folder.empty() && access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return "";
}

// An engine stand-in that records where and how it was started, and writes the outputs a run
// that ends well leaves in the report root ("root" beside the work folder), appending to
// "Index2.html" as the engine does.
const char* const recording_engine = "#!/bin/sh\n"
                                     "pwd > engine_folder\n"
                                     "printf '%s' \"$0\" > engine_argv0\n"
                                     "cat > engine_stdin\n"
                                     "cp Quorvane_dat.tab engine_saw_project\n"
                                     "for output in Summary.xml Objects.xml \\\n"
                                     "    Details/html/Dashboard_Structure.html; do\n"
                                     "  echo written > \"../root/$output\"\n"
                                     "done\n"
                                     "echo footer >> ../root/Index2.html\n";

class FrontEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        python_ = find_python();
        if (python_.empty())
            GTEST_SKIP() << "python3 is not installed";
        folder.make_folder("reports");
        folder.write("engine/quorvane_engine", recording_engine);
        chmod((folder / "engine/quorvane_engine").c_str(), 0755);
    }

    void write_report(const std::string& name, const std::string& fmp_name) {
        ASSERT_TRUE(test::write_utf16_file(
            folder / ("reports/" + name),
            "<FMPReport><File><Name>" + fmp_name + "</Name></File></FMPReport>", {.bom = true}));
    }

    test::ProgramRun run_front_end(std::vector<std::string> options,
                                   const std::string& engine = "") {
        std::vector<std::string> args = {std::string(QV_SOURCE_DIR) + "/tools/frontend/frontend.py",
                                         folder / "reports",
                                         folder / "root",
                                         "--work",
                                         folder / "work",
                                         "--xml-util",
                                         QV_XML_UTIL_EXE,
                                         "--engine",
                                         engine.empty() ? folder / "engine/quorvane_engine"
                                                        : engine};
        args.insert(args.end(), options.begin(), options.end());
        return test::run_program(python_, folder.path(), args);
    }

    TempFolder folder;

  private:
    std::string python_;
};

TEST_F(FrontEnd, WritesProjectFileAndTreeAndStartsEngineNextToIt) {
    write_report("orders.xml", "Orders");
    write_report("ab.xml", "A&amp;B");
    write_report("cafe.xml", "Caf\u00e9");
    const test::ProgramRun run =
        run_front_end({"--report",  "ab.xml",         "--report",         "orders.xml",
                       "--report",  "cafe.xml",       "--title",          "Caf\u00e9 shop",
                       "--client",  "O'Brien & Sons", "--date",           "2024-01-02",
                       "--search",  "Total",          "--search",         "a<b",
                       "--disable", "HAS_DEL",        "--no-field-pages", "--output-limit",
                       "50"});
    ASSERT_EQ(run.exit_status, 0) << run.out << run.err;

    const std::string root = folder / "root";
    const std::string expected =
        "--BEGIN--\r\n--ENVIRONMENT--\r\nReportRoot: " + root +
        "\r\nXMLinputPath: " + (folder / "reports") +
        "/\r\n\r\n"
        "--FILES--\r\nA&B\r\nOrders\r\nCaf&#233;\r\n\r\n"
        "--CUSTOM--\r\nClient: O'Brien & Sons\r\nProject: Caf\xe9 shop\r\nProgrammer: \r\n"
        "Comments: \r\nVersion: \r\nDate: 2024-01-02\r\n\r\n"
        "--OPTIONS--\r\nHTML_RPT: yes\r\nXML_SUMM: yes\r\nXML_OBJS: yes\r\nOUTPUT_LIMIT:50\r\n"
        "Search Comments: no\r\nSCR_ERR: yes\r\nFILE_MISSG: yes\r\nLDG_TRLG_BLNK: yes\r\n"
        "EMB_PER: yes\r\nHAS_HALT: yes\r\nLAY_DEP: yes\r\nHAS_DEL: no\r\nMAC_DEP: yes\r\n"
        "WIN_DEP: yes\r\nUSES_SQL: yes\r\n\r\n"
        "--SEARCH--\r\nTotal\r\na&lt;b\r\n\r\n"
        "--HTML_OPTIONS--\r\nA&"
        "B\r\nyes\r\nno\r\nyes\r\nyes\r\nOrders\r\nyes\r\nno\r\nyes\r\nyes\r\n"
        "Caf&#233;\r\nyes\r\nno\r\nyes\r\nyes\r\n\r\n"
        "--XMLINPUT--\r\nab.xml\r\norders.xml\r\ncafe.xml\r\n";
    EXPECT_EQ(folder.read("work/Quorvane_dat.tab"), expected);

    // The engine ran in the work folder, beside the project file, reading nothing. It is the
    // program found, not the link to it in the work folder: a script's $0 is the file it is read
    // from (its argv[0] is the link, which the real engine finds its folder from).
    EXPECT_EQ(folder.read("work/engine_folder"), folder / "work\n");
    EXPECT_EQ(folder.read("work/engine_argv0"), folder / "engine/quorvane_engine");
    EXPECT_EQ(std::filesystem::read_symlink(folder / "work/quorvane_engine").string(),
              folder / "engine/quorvane_engine");
    EXPECT_TRUE(folder.exists("work/engine_stdin"));
    EXPECT_EQ(folder.read("work/engine_stdin"), "");
    EXPECT_EQ(folder.read("work/engine_saw_project"), expected);

    for (const char* sub : {"html", "QuorvaneExtras"})
        EXPECT_TRUE(std::filesystem::is_directory(root + "/Details/" + sub)) << sub;
    for (int n = 1; n <= 3; ++n) {
        for (const char* kind : {"Script", "Field", "Relation", "Layout"}) {
            const std::string sub = "/Details/File_" + std::to_string(n) + "/" + kind;
            EXPECT_TRUE(std::filesystem::is_directory(root + sub)) << sub;
        }
    }
    EXPECT_FALSE(std::filesystem::exists(root + "/Details/File_4"));
    EXPECT_TRUE(folder.exists("root/Details/html/blank.html"));
    EXPECT_TRUE(folder.exists("root/Details/html/quorvaneCore.css"));
    const std::string index = folder.read("root/Index2.html");
    EXPECT_EQ(index.rfind("<html>", 0), 0u);
    EXPECT_NE(index.find("<body>"), std::string::npos);
    EXPECT_NE(index.find("<center>"), std::string::npos);
    EXPECT_EQ(index.find("</center>"), std::string::npos);

    EXPECT_NE(run.out.find("Index2.html: " + root + "/Index2.html"), std::string::npos) << run.out;
    // The page to open frames the dashboard and "Index2.html" in one window.
    EXPECT_NE(run.out.find("Open the report in a browser: " + root + "/Quorvane.html\n"),
              std::string::npos)
        << run.out;
    const std::string outer = folder.read("root/Quorvane.html");
    EXPECT_NE(
        outer.find("<frame src=\"Details/html/Dashboard_Structure.html\" name=\"Dashboard\">"),
        std::string::npos)
        << outer;
    EXPECT_NE(outer.find("<frame src=\"Index2.html\" name=\"Details\">"), std::string::npos)
        << outer;
    EXPECT_NE(run.out.find("Summary.xml: " + root + "/Summary.xml\n"), std::string::npos)
        << run.out;
}

TEST_F(FrontEnd, RejectedReportStopsBeforeTheProjectFile) {
    write_report("good.xml", "Orders");
    ASSERT_TRUE(test::write_utf16_file(folder / "reports/bad.xml", "<File><Other/></File>"));
    const test::ProgramRun run = run_front_end({});
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_NE(run.err.find("rejected"), std::string::npos) << run.err;
    EXPECT_NE(
        run.err.find("*** XML file:\n      " + (folder / "reports/bad.xml") + "\n    is corrupted"),
        std::string::npos)
        << run.err;
    EXPECT_FALSE(folder.exists("work/Quorvane_dat.tab"));
    EXPECT_FALSE(folder.exists("work/engine_folder"));
}

#ifdef QV_ENGINE_EXE
// The engine itself reads the project file the front end writes, and both passes run over the
// sample project; the XML outputs stay off, as the HTML report does by default.
TEST_F(FrontEnd, EngineAcceptsTheProjectFile) {
    std::filesystem::remove(folder / "reports");
    std::filesystem::create_directory_symlink(std::string(QV_SOURCE_DIR) + "/examples",
                                              folder / "reports");
    const test::ProgramRun run =
        run_front_end({"--xml-summary", "no", "--xml-objects", "no"}, QV_ENGINE_EXE);
    EXPECT_EQ(run.exit_status, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("Starting Pass 2"), std::string::npos) << run.out;
    const std::string index = folder.read("root/Index2.html");
    ASSERT_GE(index.size(), 9u);
    EXPECT_EQ(index.substr(index.size() - 9), "</html>\r\n");
}
#endif

#endif

} // namespace
} // namespace qv

// The sample project of examples/ end to end: the whole "Objects.xml" and "Summary.xml" against
// expected files checked by hand against the readable reports in examples/src (every count, type
// code, match field, fatal error, obsolete object and search hit derived from them).
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <regex>
#include <stdlib.h>
#include <string>
#include <vector>

namespace qv::test {
namespace {

/// The project file of the expected outputs; `xml_input` is its "--XMLINPUT--" section.
std::string examples_project(const TempFolder& temp, const std::string& xml_input) {
    return "--BEGIN--\n--ENVIRONMENT--\nReportRoot: " + temp / "root" +
           "\nXMLinputPath: " QV_SOURCE_DIR "/examples/\n\n"
           "--FILES--\nCustomers\nRepairs\nParts\n\n"
           "--CUSTOM--\nClient: Acme & Sons\nProject: Repairs\nProgrammer: Pat\nComments: sample\n"
           "Version: 1.0\nDate: 12/14/2026\n\n"
           "--OPTIONS--\nXML_OBJS: yes\nXML_SUMM: yes\nHTML_RPT: no\nSCR_ERR: yes\nFILE_MISSG: "
           "yes\n"
           "LDG_TRLG_BLNK: yes\nEMB_PER: yes\nHAS_HALT: yes\nLAY_DEP: yes\nHAS_DEL: yes\n"
           "MAC_DEP: yes\nWIN_DEP: yes\nUSES_SQL: yes\n\n"
           "--SEARCH--\nRepair\nCustomer\n\n--HTML_OPTIONS--\n\n--XMLINPUT--\n" +
           xml_input + "\n";
}

/// The run time in the analysis summary is the only part that differs from run to run.
std::string with_fixed_duration(const std::string& summary) {
    static const std::regex duration("<analysis_duration>[^<]*</analysis_duration>");
    return std::regex_replace(summary, duration,
                              "<analysis_duration> 0 min,   0.0 sec.</analysis_duration>");
}

TEST(ExamplesOutputs, ObjectsAndSummaryAreTheHandCheckedDocuments) {
    const std::string expected_objects =
        read_file(QV_SOURCE_DIR "/tests/engine/expected/Objects.xml");
    const std::string expected_summary =
        read_file(QV_SOURCE_DIR "/tests/engine/expected/Summary.xml");
    ASSERT_FALSE(expected_objects.empty());
    ASSERT_FALSE(expected_summary.empty());
    struct Case {
        const char* label;
        const char* xml_input;
    };
    // A report listed twice is read once: the outputs are the same.
    const Case cases[] = {
        {"each report once", "Customers.xml\nRepairs.xml\nParts.xml\n"},
        {"a report listed twice", "Customers.xml\nIcon\nRepairs.xml\nCustomers.xml\nParts.xml\n"},
    };
    // One reading thread, and several (reports read side by side, their writes into the model
    // applied afterwards in list order): the same documents.
    for (const char* threads : {"1", "4"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.label) + ", QUORVANE_THREADS=" + threads);
            TempFolder temp;
            temp.make_folder("app");
            // Without the HTML report no folder of the report tree is needed.
            temp.make_folder("root");
            std::filesystem::create_symlink(QV_ENGINE_EXE, temp / "app/quorvane_engine");
            temp.write("app/Quorvane_dat.tab", examples_project(temp, c.xml_input));
            setenv("QUORVANE_THREADS", threads, 1);
            const ProgramRun run = run_program(temp / "app/quorvane_engine", temp.path());
            unsetenv("QUORVANE_THREADS");
            ASSERT_EQ(run.exit_status, 0) << run.out << run.err;
            EXPECT_EQ(run.err, "\nTotal files read: 3\n");
            EXPECT_NE(run.out.find("Total scripts read: 11\nTotal script steps read: 60\n"),
                      std::string::npos)
                << run.out;
            EXPECT_EQ(temp.read("root/Objects.xml"), expected_objects);
            EXPECT_EQ(with_fixed_duration(temp.read("root/Summary.xml")), expected_summary);
            // Nothing else: no page of a file, which would frame pages that are not written.
            std::vector<std::string> written;
            for (const auto& entry : std::filesystem::directory_iterator(temp / "root"))
                written.push_back(entry.path().filename().string());
            std::sort(written.begin(), written.end());
            EXPECT_EQ(written,
                      (std::vector<std::string>{"Index2.html", "Objects.xml", "Summary.xml"}));
        }
    }
}

} // namespace
} // namespace qv::test

/*
 * Runs the project reader on broken or missing project files and checks that each run ends the
 * process with exit code 1. Each run must leave its expected text on standard output and the error
 * stream, followed by the shared fatal notice, and an error count of one. Each run happens in a
 * gtest death-test child through run_captured, so the redirected streams and the count file land
 * in the fixture folder for the parent to read. Most cases are built from a small valid project
 * whose sections can be dropped one at a time. A last test checks that hook calls made before the
 * failure have already taken effect.
 */
#include "project/project_reader.h"
#include "tests/project/project_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qv::test {
namespace {

using namespace std::string_literals;

// The count goes to a file because the hook runs in the forked child, and its memory is not seen
// by the parent.
std::string calls_path; // the child appends one "x" per hook call

void note_hook_call(FmpFile&) {
    std::ofstream(calls_path, std::ios::app) << "x";
}

/// The sections of a small valid project file, LF line ends; each entry is one section.
const std::vector<std::string> sections = {
    "--BEGIN--\n",
    "--ENVIRONMENT--\nReportRoot: r\n\n",
    "--FILES--\nA\nB\n\n",
    "--CUSTOM--\nProject: P\n\n",
    "--OPTIONS--\nSCR_ERR: yes\n\n",
    "--SEARCH--\nterm\n\n",
    "--HTML_OPTIONS--\nA\nyes\nyes\nyes\nyes\n\n",
    "--XMLINPUT--\nA.xml\n\n",
};

// Drops only the header line of the section that starts with header and keeps its body. For
// example, "--FILES--" turns "--FILES--\nA\nB\n\n" into "A\nB\n\n", so those lines fall into the
// previous section. The +1 skips the LF after the header. If no section matches, the whole project
// comes back unchanged.
std::string project_without(const std::string& header) {
    std::string text;
    for (const std::string& section : sections) {
        if (section.compare(0, header.size(), header) == 0)
            text += section.substr(header.size() + 1); // the header line goes, its lines stay
        else
            text += section;
    }
    return text;
}

// Builds the two-line message the reader prints for a corrupted project file, with the detail on
// the second line.
std::string corrupted(const std::string& what) {
    return "File \"Quorvane_dat.tab\" is corrupted\n" + what + "\n";
}

struct FailureCase {
    const char* label;
    std::string project; ///< bytes of the project file; "-" = no file at all
    std::string out;     ///< standard output before the fatal notice
    std::string err;     ///< error stream
};

// Error 703 is expected on the error stream, opening with a blank line, while the cases that use
// it expect nothing on standard output before the fatal notice.
const std::string eof_703 =
    "\n*** Error 703: Unexpected end-of-file in the Quorvane_dat.tab file\n";
// Holds every section up to the "--HTML_OPTIONS--" header, with A as the only listed file. The
// cases append the start of a name group, so the file ends inside or right after that group.
const std::string before_html_options =
    "--BEGIN--\n--ENVIRONMENT--\nReportRoot: r\n\n--FILES--\nA\n\n--CUSTOM--\n\n--OPTIONS--\n\n"
    "--SEARCH--\n\n--HTML_OPTIONS--\n";

std::vector<FailureCase> failure_cases() {
    // A trailing blank on the begin line counts as a missing begin line. The "s" literal keeps the
    // NUL inside the report root. For the listed file A, even a complete group of four flags with
    // no line after it is error 703.
    std::vector<FailureCase> cases = {
        {"no file", "-", "*** Could not open \"Quorvane_dat.tab\" file\n", ""},
        {"empty file", "", corrupted("\"--BEGIN--\" line is missing"), ""},
        {"blank after BEGIN", "--BEGIN-- \r\n--ENVIRONMENT--\r\n",
         corrupted("\"--BEGIN--\" line is missing"), ""},
        {"BEGIN not first", "\n--BEGIN--\n", corrupted("\"--BEGIN--\" line is missing"), ""},
        {"no XMLINPUT", project_without("--XMLINPUT--"),
         corrupted("\"--XMLINPUT--\" section is missing"), ""},
        {"ReportRoot empty",
         "--BEGIN--\r\n--ENVIRONMENT--\r\nReportRoot: \r\nXMLinputPath: x\r\n\r\n",
         corrupted("\"ReportRoot: \" value is missing"), ""},
        {"ReportRoot missing", "--BEGIN--\n--ENVIRONMENT--\nXMLinputPath: x\n\n--FILES--\n",
         corrupted("\"ReportRoot: \" value is missing"), ""},
        {"NUL ending the report root", "--BEGIN--\n--ENVIRONMENT--\nReportRoot: r/Out\0\n\n"s,
         corrupted("\"ReportRoot: \" value holds a control character"), ""},
        {"tab in the input path",
         "--BEGIN--\n--ENVIRONMENT--\nReportRoot: r\nXMLinputPath: in\t/\n\n",
         corrupted("\"XMLinputPath: \" value holds a control character"), ""},
        {"control byte in a listed file name",
         "--BEGIN--\n--ENVIRONMENT--\nReportRoot: r\n\n--FILES--\nA\nB\x01\n\n",
         corrupted("\"--FILES--\" name holds a control character"), ""},
        {"DEL in a listed file name",
         "--BEGIN--\n--ENVIRONMENT--\nReportRoot: r\n\n--FILES--\n\x7f\n\n",
         corrupted("\"--FILES--\" name holds a control character"), ""},
        {"EOF inside a listed group", before_html_options + "a\nyes\nyes\n", "", eof_703},
        {"EOF right after a listed group", before_html_options + "A\nyes\nyes\nyes\nyes\n", "",
         eof_703},
        {"listed group's last line without LF", before_html_options + "A\nyes\nyes\nyes\nyes", "",
         eof_703},
        {"listed name is the last line", before_html_options + "A", "", eof_703},
    };
    // Adds one case for each header that project_without can drop; "--XMLINPUT--" already has its
    // own case above.
    for (const char* header : {"--ENVIRONMENT--", "--FILES--", "--CUSTOM--", "--OPTIONS--",
                               "--SEARCH--", "--HTML_OPTIONS--"}) {
        cases.push_back({header, project_without(header),
                         corrupted("\"" + std::string(header) + "\" section is missing"), ""});
    }
    return cases;
}

using ProjectFailureTest = ProjectFolderTest;

TEST_F(ProjectFailureTest, EachFailureEndsTheRunWithItsMessage) {
    for (const FailureCase& c : failure_cases()) {
        SCOPED_TRACE(c.label);
        reset_project_state();
        folder_.write("Quorvane_dat.tab", "");
        if (c.project == "-")
            std::remove("Quorvane_dat.tab");
        else
            write_project(c.project);
        // The child redirects its streams, then runs the reader. std::exit(0) is reached only if
        // nothing ended the run first, and exit code 0 would then fail the check. The empty
        // pattern accepts any stderr because stderr goes to a file and is compared through
        // child_err.
        EXPECT_EXIT(run_captured([] {
                        open_project_file();
                        read_project_file();
                        std::exit(0);
                    }),
                    ::testing::ExitedWithCode(1), "");
        // The fatal notice follows whatever the reader printed before it.
        EXPECT_EQ(child_out(), c.out + fatal_notice);
        EXPECT_EQ(child_err(), c.err);
        EXPECT_EQ(child_error_count(), "1");
    }
}

TEST_F(ProjectFailureTest, AReportNameWithAControlByteEndsTheRunWhenItIsReached) {
    std::string project;
    for (const std::string& section : sections)
        project += section;
    // The "s" literal keeps the NUL, so the single report name becomes "A.xml", a NUL, then
    // ".xml".
    project.replace(project.find("A.xml"), 5, "A.xml\0.xml"s);
    write_project(project);
    EXPECT_EXIT(run_captured([] {
                    open_project_file();
                    read_project_file();
                    std::string name;
                    // read_project_file finishes without error here; the bad byte is only found
                    // when this call reaches the name.
                    next_xml_input_name(name);
                    std::exit(0);
                }),
                ::testing::ExitedWithCode(1), "");
    EXPECT_EQ(child_out(),
              corrupted("\"--XMLINPUT--\" name holds a control character") + fatal_notice);
    EXPECT_EQ(child_error_count(), "1");
}

TEST_F(ProjectFailureTest, AFolderNamedLikeTheProjectFileCannotBeOpened) {
    // A folder under the project file's name makes the open fail with the same message as a
    // missing file.
    folder_.make_folder("Quorvane_dat.tab");
    EXPECT_EXIT(run_captured([] {
                    open_project_file();
                    std::exit(0);
                }),
                ::testing::ExitedWithCode(1), "");
    EXPECT_EQ(child_out(), "*** Could not open \"Quorvane_dat.tab\" file\n" + fatal_notice);
}

TEST_F(ProjectFailureTest, FilesListedBeforeAFailureHaveHadTheirHookCalls) {
    // The frameset pages of every listed file are written before a missing "--XMLINPUT--" ends the
    // run.
    write_project(project_without("--XMLINPUT--"));
    // Set before the fork, so the child sees the same path.
    calls_path = folder_ / "calls";
    EXPECT_EXIT(run_captured([] {
                    on_file_record = note_hook_call;
                    open_project_file();
                    read_project_file();
                    std::exit(0);
                }),
                ::testing::ExitedWithCode(1), "");
    // One "x" for each of A and B from "--FILES--", written before the missing "--XMLINPUT--"
    // ended the run.
    EXPECT_EQ(folder_.read("calls"), "xx");
}

} // namespace
} // namespace qv::test

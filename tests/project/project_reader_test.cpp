/*
 * Reads a complete project file with CR LF line ends and checks each value the reader stores.
 * These cover environment paths, custom fields with markup escaped, option flags and category
 * switches, search terms, and the file list with its records, numbers and dependency tables. They
 * also cover the per-file output flags and the report names left for next_xml_input_name.
 * on_report_root and on_file_record are pointed at recorders that append to hook_calls, which
 * SetUp clears. Other tests cover reading from memory, defaults for empty sections, OUTPUT_LIMIT
 * parsing, the cap of 100 search terms, and an unlisted group at the end of the file.
 */
#include "model/fmp_file.h"
#include "project/project_reader.h"
#include "settings/categories.h"
#include "settings/project_settings.h"
#include "tests/project/project_fixture.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace qv::test {
namespace {

/// Joins lines with CR LF, the way the front end writes the project file.
std::string crlf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

// Hook calls in order as a name and a number; entries from the root hook carry 0 and a "root: "
// prefix.
std::vector<std::pair<std::string, int>> hook_calls;

void record_hook(FmpFile& file) {
    hook_calls.emplace_back(file.name, file.file_number);
}

void record_root_hook() {
    hook_calls.emplace_back("root: " + report_root, 0);
}

// "--XMLINPUT--" stands first here: the main read passes over it, the second read stops after it.
const std::vector<std::string> complete_project = {
    "--BEGIN--",
    "--XMLINPUT--",
    "Alpha_fp5.xml",
    "Icon",
    "Beta_fp5.xml",
    "",
    "a line before the next header",
    "--ENVIRONMENT--",
    "ReportRoot: /tmp/first root",
    "XMLinputPath: /reports/in/",
    "ReportRoot: /tmp/report root ",
    "",
    "--FILES--",
    "Alpha",
    "Beta & \"Co\"",
    "ALPHA",
    "Gamma",
    "",
    "--CUSTOM--",
    "Client: A & B <x>",
    "Project: ",
    "Programmer: Pat",
    "Comments: caf\xe9",
    "Version: 1.0",
    "Date: 2024-05-01",
    "",
    "--OPTIONS--",
    "XML_OBJS: Yes",
    "XML_SUMM: yes",
    "OUTPUT_LIMIT:0",
    "Search Comments: yes",
    "SCR_ERR: yes",
    "FILE_MISSG: yes",
    "FILE_MISSG: no",
    "USES_IP: yes",
    "EMB_PER: yes",
    "PARAM_MISSG: yes",
    "LAY_DEP: yes",
    "MT_TEST: yes",
    "",
    "--SEARCH--",
    "Invoice",
    " total ",
    "&amp;",
    "",
    "--HTML_OPTIONS--",
    "alpha",
    "yes",
    "no",
    "Yes",
    "yes",
    "Not Listed",
    "yes",
    "yes",
    "yes",
    "yes",
    "Beta & \"Co\"",
    "no",
    "yes",
    "no",
    "yes",
    "",
};

/// The report names of `complete_project`, read from just after its "--XMLINPUT--".
void expect_report_names() {
    std::string name;
    // ASSERT leaves the helper at once if a name is missing, so a stale name is never compared.
    ASSERT_TRUE(next_xml_input_name(name));
    EXPECT_EQ(name, "Alpha_fp5.xml");
    ASSERT_TRUE(next_xml_input_name(name));
    EXPECT_EQ(name, "Beta_fp5.xml");
    EXPECT_FALSE(next_xml_input_name(name));
}

class ProjectReaderTest : public ProjectFolderTest {
  protected:
    void SetUp() override {
        ProjectFolderTest::SetUp();
        hook_calls.clear();
    }
};

TEST_F(ProjectReaderTest, TheReportRootHookComesOnceWithTheRootBeforeTheFirstFileRecord) {
    write_project(crlf(complete_project));
    on_report_root = record_root_hook;
    on_file_record = record_hook;
    open_project_file();
    read_project_file();
    // Five calls: one root call and one for each of the four "--FILES--" lines.
    ASSERT_EQ(hook_calls.size(), 5u);
    EXPECT_EQ(hook_calls[0].first, "root: /tmp/report root ");
    // rfind from position 0 tests for the "root: " prefix, so every entry after the first must
    // lack it.
    for (std::size_t i = 1; i < hook_calls.size(); ++i)
        EXPECT_NE(hook_calls[i].first.rfind("root: ", 0), 0u) << hook_calls[i].first;
}

TEST_F(ProjectReaderTest, ReadsEverySettingOfACompleteFile) {
    write_project(crlf(complete_project));
    on_file_record = record_hook;
    open_project_file();
    read_project_file();

    EXPECT_EQ(report_root, "/tmp/report root "); // the later line wins, nothing trimmed
    EXPECT_EQ(xml_input_path, "/reports/in/");

    // &, < and > become entities, the empty "Project: " gives the placeholder title, and the byte
    // after "caf" comes out as &eacute;.
    EXPECT_EQ(project_client, "A &amp; B &lt;x&gt;");
    EXPECT_EQ(project_title, "&lt;no project title&gt;");
    EXPECT_EQ(project_programmer, "Pat");
    EXPECT_EQ(project_comments, "caf&eacute;");
    EXPECT_EQ(project_version, "1.0");
    EXPECT_EQ(project_date, "2024-05-01");

    EXPECT_FALSE(xml_objects); // "Yes" is not "yes"
    EXPECT_TRUE(xml_summary);
    EXPECT_TRUE(html_report); // no line: stays on
    EXPECT_TRUE(search_comments);
    EXPECT_EQ(output_limit, 0);
    // One expected value for each of the EW_SIZE categories after the option lines above.
    const bool expected_enabled[EW_SIZE] = {false, false, true,  false, false, false, true, false,
                                            false, true,  false, false, false, false, false};
    for (int c = 0; c < EW_SIZE; ++c)
        EXPECT_EQ(category_enabled[c], expected_enabled[c]) << "category " << c;

    // Search terms are kept verbatim, blanks and "&amp;" included, and the slot after the last
    // term stays empty.
    ASSERT_EQ(search_count, 3);
    EXPECT_EQ(search_strings[0], "Invoice");
    EXPECT_EQ(search_strings[1], " total ");
    EXPECT_EQ(search_strings[2], "&amp;");
    EXPECT_EQ(search_strings[3], "");

    // "ALPHA" yields Alpha's record again, with Alpha's number; the hook sees every line.
    const std::vector<std::pair<std::string, int>> expected_calls = {
        {"Alpha", 1}, {"Beta &amp; &quot;Co&quot;", 2}, {"Alpha", 1}, {"Gamma", 4}};
    EXPECT_EQ(hook_calls, expected_calls);
    // file_count and last_file_number count lines (4), while file_record_count counts distinct
    // records (3).
    EXPECT_EQ(file_count, 4);
    EXPECT_EQ(last_file_number, 4);
    EXPECT_EQ(file_record_count, 3);

    FmpFile* alpha = find_file(file_tree_root, "Alpha");
    FmpFile* beta = find_file(file_tree_root, "Beta &amp; &quot;Co&quot;");
    FmpFile* gamma = find_file(file_tree_root, "Gamma");
    ASSERT_NE(alpha, nullptr);
    ASSERT_NE(beta, nullptr);
    ASSERT_NE(gamma, nullptr);
    // The file index points every line at its record.
    const std::vector<FmpFile*> by_number = {alpha, beta, alpha, gamma};
    EXPECT_EQ(files_by_number, by_number);
    // The folder name is built from the record's number, here 1.
    EXPECT_EQ(alpha->folder_name, "File_1");
    EXPECT_EQ(gamma->file_number, 4);
    for (FmpFile* file : {alpha, beta, gamma}) {
        // Each dependency table has one row per listed line (4), and every counter starts at zero.
        ASSERT_EQ(file->dependency.row_count(), 4);
        for (const auto& row : file->dependency.rows)
            for (int counter : row)
                EXPECT_EQ(counter, 0);
    }

    // Each "--HTML_OPTIONS--" group is a name and then four flags in the order script, field,
    // relation, layout. For "alpha" the flags are yes, no, Yes, yes, and "Yes" counts as off. The
    // "Not Listed" group is passed over, and Gamma, with no group, keeps every flag off.
    EXPECT_TRUE(alpha->script_output);
    EXPECT_FALSE(alpha->field_output);
    EXPECT_FALSE(alpha->relation_output);
    EXPECT_TRUE(alpha->layout_output);
    EXPECT_FALSE(beta->script_output);
    EXPECT_TRUE(beta->field_output);
    EXPECT_FALSE(beta->relation_output);
    EXPECT_TRUE(beta->layout_output);
    EXPECT_FALSE(gamma->script_output || gamma->field_output || gamma->relation_output ||
                 gamma->layout_output);

    // Left just after "--XMLINPUT--".
    expect_report_names();
    // Closing ends the stream that next_xml_input_name read from.
    close_project_file();
    EXPECT_FALSE(project_stream.is_open());
}

TEST_F(ProjectReaderTest, ATextInMemoryReadsAsTheFileDoes) {
    std::istringstream text(crlf(complete_project));
    on_file_record = record_hook;
    // Only on_file_record is set here, so four calls are expected rather than five.
    read_project_text(text);
    EXPECT_EQ(report_root, "/tmp/report root ");
    EXPECT_EQ(project_client, "A &amp; B &lt;x&gt;");
    EXPECT_EQ(search_count, 3);
    EXPECT_EQ(file_record_count, 3);
    EXPECT_EQ(hook_calls.size(), 4u);
    EXPECT_TRUE(find_file(file_tree_root, "Alpha")->script_output);
    expect_report_names();
    // The report names came from the text in memory; project_stream was never opened.
    EXPECT_FALSE(project_stream.is_open());
}

TEST_F(ProjectReaderTest, DefaultsHoldWhenSectionsAreEmpty) {
    write_project(
        crlf({"--BEGIN--", "--ENVIRONMENT--", "ReportRoot: r", "", "--FILES--", "", "--CUSTOM--",
              "", "--OPTIONS--", "", "--SEARCH--", "", "--HTML_OPTIONS--", "", "--XMLINPUT--"}));
    // A stale term beyond the new count must be cleared by the read.
    search_strings[5] = "stale";
    open_project_file();
    read_project_file();
    EXPECT_EQ(report_root, "r");
    EXPECT_EQ(xml_input_path, "");
    EXPECT_EQ(project_client, "");
    EXPECT_EQ(project_title, "&lt;no project title&gt;");
    EXPECT_TRUE(xml_objects && xml_summary && html_report);
    EXPECT_FALSE(search_comments);
    // Defaults: 10000 for the output limit, the XML and HTML flags on, search_comments off, and no
    // file tree when "--FILES--" is empty.
    EXPECT_EQ(output_limit, 10000);
    EXPECT_EQ(search_count, 0);
    EXPECT_EQ(search_strings[5], "");
    EXPECT_EQ(file_count, 0);
    EXPECT_EQ(file_tree_root, nullptr);
    std::string name;
    EXPECT_FALSE(next_xml_input_name(name)); // the file ends after "--XMLINPUT--"
}

TEST_F(ProjectReaderTest, OutputLimitTakesTheLeadingInteger) {
    // The leading integer is taken, with blanks or a sign allowed and trailing text ignored. A
    // line without digits keeps 10000, and 99999999999 gives the largest int, 2147483647.
    const std::vector<std::pair<std::string, int>> cases = {
        {"OUTPUT_LIMIT:250", 250},    {"OUTPUT_LIMIT: -3", -3},
        {"OUTPUT_LIMIT:+7 pages", 7}, {"OUTPUT_LIMIT:many", 10000},
        {"OUTPUT_LIMIT:", 10000},     {"OUTPUT_LIMIT:99999999999", 2147483647},
    };
    for (const auto& [line, expected] : cases) {
        // Reset for each case, since every read sets program-wide values.
        reset_project_state();
        write_project(crlf({"--BEGIN--", "--ENVIRONMENT--", "ReportRoot: r", "", "--FILES--", "",
                            "--CUSTOM--", "", "--OPTIONS--", line, "", "--SEARCH--", "",
                            "--HTML_OPTIONS--", "", "--XMLINPUT--"}));
        open_project_file();
        read_project_file();
        EXPECT_EQ(output_limit, expected) << line;
    }
}

TEST_F(ProjectReaderTest, SearchKeepsAtMostOneHundredTerms) {
    std::vector<std::string> lines = {"--BEGIN--",     "--ENVIRONMENT--",
                                      "ReportRoot: r", "",
                                      "--FILES--",     "",
                                      "--CUSTOM--",    "",
                                      "--OPTIONS--",   "",
                                      "--SEARCH--"};
    // Writes 102 terms; only terms 1 to 100 are kept, and terms 101 and 102 are dropped.
    for (int i = 1; i <= 102; ++i)
        lines.push_back("term " + std::to_string(i));
    for (const char* line : {"", "--HTML_OPTIONS--", "", "--XMLINPUT--"})
        lines.push_back(line);
    write_project(crlf(lines));
    open_project_file();
    read_project_file();
    EXPECT_EQ(search_count, 100);
    EXPECT_EQ(search_strings[0], "term 1");
    EXPECT_EQ(search_strings[99], "term 100");
}

TEST_F(ProjectReaderTest, UnlistedGroupAtTheEndOfTheFileEndsTheSection) {
    // No LF after the last flag of a name that is not listed: no error.
    write_project(
        "--BEGIN--\n--XMLINPUT--\nA.xml\n\n--ENVIRONMENT--\nReportRoot: r\n\n--FILES--\nA\n\n"
        "--CUSTOM--\n\n--OPTIONS--\n\n--SEARCH--\n\n--HTML_OPTIONS--\nA\nyes\nyes\nyes\nyes\n"
        "Other\nyes\nyes");
    open_project_file();
    read_project_file();
    // A's group sets all four flags. The "Other" group, cut short by the end of the file, is
    // dropped without an error, and the report names after the early "--XMLINPUT--" can still be
    // read.
    FmpFile* a = find_file(file_tree_root, "A");
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->script_output && a->field_output && a->relation_output && a->layout_output);
    std::string name;
    ASSERT_TRUE(next_xml_input_name(name));
    EXPECT_EQ(name, "A.xml");
}

} // namespace
} // namespace qv::test

// The engine as a process: its folder, the run log of an empty project, fatal ends.
#include "diagnostics/handed_descriptor.h"
#include "tests/support/console_texts.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"
#include "tests/support/utf16_fixture.h"

#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <regex>
#include <unistd.h>

namespace qv::test {
namespace {

const char* const banner =
    "Quorvane Engine, Version 2.1w\n"
    "\n"
    "Analyses FileMaker Pro XML design reports; the database files are not changed.\n"
    "Results depend on the completeness of the design reports given.\n"
    "\n";

/// An engine placed in "<temp>/app" (by a link, so its path names that folder), and a report root.
class EngineRun : public ::testing::Test {
  protected:
    // The engine is reached through a link in "app" while runs start in "elsewhere", so a project
    // file is found beside the engine's path and not in the working folder; the first test shows
    // one in "elsewhere" is not used.
    void SetUp() override {
        temp.make_folder("app");
        temp.make_folder("elsewhere");
        temp.make_folder("root/Details");
        std::filesystem::create_symlink(QV_ENGINE_EXE, temp / "app/quorvane_engine");
    }
    // The working folder is "elsewhere", so anything the run finds in "app" is found through the
    // engine's own path.
    ProgramRun run_from_elsewhere() {
        return run_program(temp / "app/quorvane_engine", temp / "elsewhere");
    }
    // A project with every section in order and no files; the given option lines go into the
    // OPTIONS section, and the date in CUSTOM appears later in the appended index footer.
    std::string empty_project(const std::string& options) const {
        return "--BEGIN--\n--ENVIRONMENT--\nReportRoot: " + temp / "root" +
               "\nXMLinputPath: " + temp / "reports/" +
               "\n\n--FILES--\n\n--CUSTOM--\nDate: 12/14/2026\n\n--OPTIONS--\n" + options +
               "\n\n--SEARCH--\n\n--HTML_OPTIONS--\n\n--XMLINPUT--\n\n";
    }
    TempFolder temp;
};

/// The date line, the empty line after it and the banner up to its build line.
void expect_start(const std::string& out) {
    // The run log opens with a local time in the ctime layout. The three characters after the
    // month are a blank and the day padded with a blank, so any day of the month matches.
    static const std::regex date_line(
        "(Sun|Mon|Tue|Wed|Thu|Fri|Sat) (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec)"
        "[ 0-9]{3} [0-9]{2}:[0-9]{2}:[0-9]{2} [0-9]{4}\n\n");
    std::smatch match;
    // match_continuous pins the match to the start of the output, so nothing may come before the
    // date line.
    ASSERT_TRUE(std::regex_search(out, match, date_line, std::regex_constants::match_continuous))
        << out;
    std::string rest = out.substr(match.length());
    ASSERT_EQ(rest.substr(0, std::string(banner).size()), banner);
    rest = rest.substr(std::string(banner).size());
    // The build line carries the compile time, which changes with each build, so only its shape is
    // checked.
    EXPECT_TRUE(std::regex_search(rest, std::regex("^Compiled: [A-Z][a-z]{2} [ 0-9]{2} [0-9]{4}, "
                                                   "[0-9]{2}:[0-9]{2}:[0-9]{2}\n\n")))
        << rest;
}

// The only project file lies in the working folder. The run must report that it cannot open the
// project file, end with the fatal notice and status 1, and create no index.
TEST_F(EngineRun, WithoutProjectFileEndsFatallyAfterAnnouncingIt) {
    temp.write("elsewhere/Quorvane_dat.tab", "not the engine's own folder\n");
    ProgramRun run = run_from_elsewhere();
    EXPECT_EQ(run.exit_status, 1);
    expect_start(run.out);
    const std::string tail = std::string("Reading Quorvane \"dat\" file.\n") +
                             "*** Could not open \"Quorvane_dat.tab\" file\n" + fatal_notice;
    ASSERT_GE(run.out.size(), tail.size());
    EXPECT_EQ(run.out.substr(run.out.size() - tail.size()), tail);
    EXPECT_FALSE(temp.exists("root/Index2.html"));
}

TEST_F(EngineRun, EmptyProjectRunsEveryStageAndPrintsTheTotals) {
    // All three outputs are off, so only reading and the totals run.
    temp.write("app/Quorvane_dat.tab", empty_project("XML_OBJS: no\nXML_SUMM: no\nHTML_RPT: no"));
    // The index part written beforehand stands in for a front end's output, which the run must
    // extend without changing it.
    temp.write("root/Index2.html", "<html><body><center>front end part");
    ProgramRun run = run_from_elsewhere();
    ASSERT_EQ(run.exit_status, 0) << run.out << run.err;
    expect_start(run.out);

    // Times vary from run to run, hence the regex; "$" requires the closing lines to end the
    // output.
    static const std::regex body("Reading Quorvane \"dat\" file\\.\n"
                                 "\nStarting Pass 2\n\n"
                                 "\nFinished reading all files\\.\n\n"
                                 "Time:  0 min,  +[0-9]+\\.[0-9] sec\\.\n\n"
                                 "Total scripts read: 0\n"
                                 "Total script steps read: 0\n"
                                 "Maximum cascade depth: 0\n"
                                 "Total time:  0 min,  +[0-9]+\\.[0-9] sec\\.\n"
                                 "\nYou may save this log file \\(\"WinSIOUX Text Window\"\\) \n"
                                 "and rename it if you wish\\.\n$");
    EXPECT_TRUE(std::regex_search(run.out, body)) << run.out;
    // The count of files read goes to the error stream, not to standard output.
    EXPECT_EQ(run.err, "\nTotal files read: 0\n");

    // The footer and closing tags are appended after the front end's part, with CR LF line ends.
    const std::string index = temp.read("root/Index2.html");
    const std::string appended =
        "\r\n<p class=\"footer\">\r\n\r\nReport generated from Quorvane&trade; Version 2.1w on "
        "12/14/2026.<br/>\r\n\r\nCopyright Quorvane.<br/>\r\nAll rights reserved.</p>\r\n\r\n"
        "</center>\r\n</body>\r\n</html>\r\n";
    EXPECT_EQ(index, "<html><body><center>front end part" + appended);
}

// The program that starts the engine hands over the project file it wrote; the engine reads that
// file from its start, whatever the name leads to by then and wherever the descriptor's offset
// stands. A descriptor handed over that is no readable regular file is a file that cannot be
// opened: the name is not tried instead.
TEST_F(EngineRun, AProjectFileHandedOverIsReadThroughItsDescriptorWhateverItsNameLeadsTo) {
    // The summary is switched on, so the folder where Summary.xml appears shows which project file
    // was read.
    const std::string written = empty_project("XML_OBJS: no\nXML_SUMM: yes\nHTML_RPT: no");
    // The impostor points the report root at "elsewhere"; reading it would put Summary.xml there
    // instead.
    std::string impostor = written;
    const std::string root_line = "ReportRoot: " + temp / "root";
    impostor.replace(impostor.find(root_line), root_line.size(),
                     "ReportRoot: " + temp / "elsewhere");
    temp.write("app/Quorvane_dat.tab", written);
    // Opened before the name is replaced, so the descriptor keeps the original file.
    const int handed = ::open((temp / "app/Quorvane_dat.tab").c_str(), O_RDWR);
    ASSERT_GE(handed, 0);
    // The offset is left at the end of the file, so the engine must read from the start to see any
    // project at all.
    ASSERT_EQ(::lseek(handed, 0, SEEK_END), static_cast<off_t>(written.size()));
    temp.write("app/impostor.tab", impostor);
    std::filesystem::rename(temp / "app/impostor.tab", temp / "app/Quorvane_dat.tab");
    temp.write("root/Index2.html", "<html>");

    ChildSettings handing;
    // The variable holds the descriptor's decimal number, and handed_descriptors keeps that
    // descriptor open in the child.
    handing.environment = {{project_file_variable, std::to_string(handed)}};
    handing.handed_descriptors = {handed};
    const ProgramRun run = run_program(temp / "app/quorvane_engine", temp / "elsewhere", handing);
    EXPECT_EQ(run.exit_status, 0) << run.out << run.err;
    EXPECT_TRUE(temp.exists("root/Summary.xml"));
    EXPECT_FALSE(temp.exists("elsewhere/Summary.xml"));

    // The name leads to a good project file, which must not be read in place of a bad handover.
    temp.write("app/Quorvane_dat.tab", written);
    std::filesystem::remove(temp / "root/Summary.xml");
    // A folder and a write-only file are both open descriptors that cannot be read as a regular
    // file.
    const int folder = ::open((temp / "app").c_str(), O_RDONLY | O_DIRECTORY);
    const int write_only = ::open((temp / "app/Quorvane_dat.tab").c_str(), O_WRONLY);
    ASSERT_GE(folder, 0);
    ASSERT_GE(write_only, 0);
    // The values are a folder, a write-only file, a number not among the handed descriptors, text
    // that is no number, and an empty value; each must end the run as a project file that cannot
    // be opened.
    for (const std::string& value : {std::to_string(folder), std::to_string(write_only),
                                     std::string("4096"), std::string("x"), std::string()}) {
        SCOPED_TRACE("QUORVANE_PROJECT_FD=" + value);
        ChildSettings refusing;
        refusing.environment = {{project_file_variable, value}};
        refusing.handed_descriptors = {folder, write_only};
        const ProgramRun refused =
            run_program(temp / "app/quorvane_engine", temp / "elsewhere", refusing);
        EXPECT_EQ(refused.exit_status, 1) << refused.out << refused.err;
        const std::string tail = std::string("Reading Quorvane \"dat\" file.\n") +
                                 "*** Could not open \"Quorvane_dat.tab\" file\n" + fatal_notice;
        EXPECT_TRUE(ends_with(refused.out, tail)) << refused.out;
        EXPECT_FALSE(temp.exists("root/Summary.xml"));
    }
    ::close(handed);
    ::close(folder);
    ::close(write_only);
}

// The variable names a descriptor by its decimal number alone. Any other value is a handover that
// failed: not descriptor 0 (standard input, here a good project file), not the number its text
// begins with, not a number cut down to an int, and not the name either (it leads to a good file).
TEST_F(EngineRun, AProjectFileHandedOverIsNamedByItsDecimalNumberAlone) {
    const std::string written = empty_project("XML_OBJS: no\nXML_SUMM: yes\nHTML_RPT: no");
    temp.write("app/Quorvane_dat.tab", written);
    temp.write("standard_input.tab", written);
    // Read-only is enough; this test varies only how the number is written.
    const int handed = ::open((temp / "app/Quorvane_dat.tab").c_str(), O_RDONLY);
    ASSERT_GE(handed, 0);
    const std::string number = std::to_string(handed);
    struct Case {
        std::string value;
        bool runs;
    };
    // Leading zeros still name the descriptor, and "0" names standard input, which is set to a
    // good project below. The cut-down case is 2^32 plus the descriptor: with descriptor 5 it is
    // 4294967301, which would become 5 if cut to 32 bits.
    const Case cases[] = {
        {number, true},        {"00" + number, true},
        {"0", true},           {"", false},
        {"x", false},          {number + "x", false},
        {" " + number, false}, {"+" + number, false},
        {"-1", false},         {std::to_string((std::int64_t{1} << 32) + handed), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(project_file_variable) + "=\"" + c.value + "\"");
        // Reset for each case: the index is rewritten because each run appends to it, and the
        // summary is removed so that its presence reflects this run alone.
        temp.write("root/Index2.html", "<html>");
        std::filesystem::remove(temp / "root/Summary.xml");
        ChildSettings settings;
        settings.environment = {{project_file_variable, c.value}};
        settings.handed_descriptors = {handed};
        // Standard input is a good project file, so only the "0" value can run from it.
        settings.standard_input = temp / "standard_input.tab";
        const ProgramRun run =
            run_program(temp / "app/quorvane_engine", temp / "elsewhere", settings);
        EXPECT_EQ(run.exit_status, c.runs ? 0 : 1) << run.out << run.err;
        EXPECT_EQ(temp.exists("root/Summary.xml"), c.runs);
        if (!c.runs) {
            const std::string tail = std::string("Reading Quorvane \"dat\" file.\n") +
                                     "*** Could not open \"Quorvane_dat.tab\" file\n" +
                                     fatal_notice;
            EXPECT_TRUE(ends_with(run.out, tail)) << run.out;
        }
    }
    ::close(handed);
}

TEST_F(EngineRun, ANulAfterTheReportRootEndsTheRunBeforeAnyOutput) {
    std::string project = empty_project("XML_OBJS: yes\nXML_SUMM: yes\nHTML_RPT: no");
    const std::string root_line = "ReportRoot: " + temp / "root";
    // The root line becomes "<root>/Out" followed by a NUL byte, so the value holds a control
    // character.
    project.replace(project.find(root_line), root_line.size(), root_line + "/Out" + '\0');
    temp.write("app/Quorvane_dat.tab", project);
    ProgramRun run = run_from_elsewhere();
    EXPECT_EQ(run.exit_status, 1);
    const std::string tail = "File \"Quorvane_dat.tab\" is corrupted\n"
                             "\"ReportRoot: \" value holds a control character\n" +
                             std::string(fatal_notice);
    ASSERT_GE(run.out.size(), tail.size());
    EXPECT_EQ(run.out.substr(run.out.size() - tail.size()), tail);
    // Neither the folder named before the NUL nor the objects file (XML_OBJS is on) may exist, so
    // the run stopped before writing anything.
    EXPECT_FALSE(temp.exists("root/Out"));
    EXPECT_FALSE(temp.exists("root/Objects.xml"));
}

TEST_F(EngineRun, ARunLogThatCannotBeWrittenEndsWithStatusOneAndSaysSo) {
    // out and err say how each stream is set up for the child: captured, full or closed. The two
    // message fields give the text expected at the end of whichever stream is captured.
    struct Case {
        const char* label;
        StreamUse out;
        StreamUse err;
        const char* message_on_out; ///< "" when standard output is not captured
        const char* message_on_err;
    };
    const Case cases[] = {
        {"standard output full", StreamUse::full, StreamUse::capture, "",
         "\n*** Could not write the run log to standard output\n"},
        {"standard output closed", StreamUse::closed, StreamUse::capture, "",
         "\n*** Could not write the run log to standard output\n"},
        {"error stream full", StreamUse::capture, StreamUse::full,
         "\n*** Could not write the run log to the error stream\n", ""},
        {"error stream closed", StreamUse::capture, StreamUse::closed,
         "\n*** Could not write the run log to the error stream\n", ""},
    };
    temp.write("app/Quorvane_dat.tab", empty_project("XML_OBJS: no\nXML_SUMM: no\nHTML_RPT: no"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        temp.write("root/Index2.html", "<html>");
        ProgramRun run =
            run_program(temp / "app/quorvane_engine", temp / "elsewhere", {}, c.out, c.err);
        EXPECT_EQ(run.exit_status, 1);
        // Exactly one stream is broken in each case; the message about it must end the other,
        // captured one.
        const std::string& captured = c.out == StreamUse::capture ? run.out : run.err;
        const std::string message =
            c.out == StreamUse::capture ? c.message_on_out : c.message_on_err;
        ASSERT_GE(captured.size(), message.size());
        EXPECT_EQ(captured.substr(captured.size() - message.size()), message);
        // The log never lands in a file the run writes.
        const std::string index = temp.read("root/Index2.html");
        EXPECT_EQ(index.find("Total"), std::string::npos) << index;
        EXPECT_EQ(index.find("Quorvane Engine"), std::string::npos) << index;
    }
}

TEST_F(EngineRun, AnHtmlRunWritesTheWholeReportAndEndsNormally) {
    // The folders for the html pages are made before the run.
    temp.make_folder("root/Details/html");
    temp.make_folder("root/Details/QuorvaneExtras");
    temp.write("app/Quorvane_dat.tab", empty_project("XML_OBJS: no\nXML_SUMM: no\nHTML_RPT: yes"));
    ProgramRun run = run_from_elsewhere();
    ASSERT_EQ(run.exit_status, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("\nGenerating html files ...\n\nReport complete.\n"), std::string::npos)
        << run.out;
    EXPECT_EQ(run.err, "\nTotal files read: 0\n");
    // The pages the run must write under Details, in the same order as the page check of the last
    // test.
    for (const char* page : {"QuorvaneExtras/HTMLencodings.html", "QuorvaneExtras/Structure.html",
                             "QuorvaneExtras/Obsolete_Objs.html", "QuorvaneExtras/Analysis.html",
                             "QuorvaneExtras/Dependency.html", "QuorvaneExtras/EW_List.html",
                             "QuorvaneExtras/Search_List.html", "html/Dashboard_Structure.html",
                             "html/dashboard_main.html"})
        EXPECT_TRUE(temp.exists(std::string("root/Details/") + page)) << page;
    // The project file gives no title: the default one shows as text, not as a tag.
    EXPECT_NE(temp.read("root/Details/html/Dashboard_Structure.html")
                  .find("Quorvane Analysis of &lt;no project title&gt;</title>"),
              std::string::npos);
}

/// The sample project: three design reports, 11 scripts (one of them a separator) with 16, 19 and
/// 25 steps.
std::string sample_project(const TempFolder& temp, const std::string& options) {
    // The input path points at the examples folder of the source tree, so the counts below come
    // from the three example reports.
    return "--BEGIN--\n--ENVIRONMENT--\nReportRoot: " + temp / "root" +
           "\nXMLinputPath: " QV_SOURCE_DIR "/examples/\n\n"
           "--FILES--\nCustomers\nRepairs\nParts\n\n--CUSTOM--\nProject: Repairs\n\n"
           "--OPTIONS--\n" +
           options +
           "\n\n--SEARCH--\nRepair\n\n--HTML_OPTIONS--\n\n"
           "--XMLINPUT--\nCustomers.xml\nIcon\nRepairs.xml\nParts.xml\n\n";
}

// One details folder for each listed file.
TEST_F(EngineRun, SampleProjectGivesItsTotalsAndOnlyTheOutputsSwitchedOn) {
    for (int n = 1; n <= 3; ++n)
        temp.make_folder("root/Details/File_" + std::to_string(n));
    temp.write("app/Quorvane_dat.tab",
               sample_project(temp, "XML_OBJS: no\nXML_SUMM: yes\nHTML_RPT: no"));
    ProgramRun run = run_from_elsewhere();
    ASSERT_EQ(run.exit_status, 0) << run.out << run.err;

    EXPECT_NE(run.err.find("\nTotal files read: 3\n"), std::string::npos) << run.err;
    // 16 + 19 + 25 steps give 60; the 11 scripts include the separator.
    EXPECT_NE(run.out.find("Total scripts read: 11\nTotal script steps read: 60\n"),
              std::string::npos);
    // Pass 2 takes the files in name order, whatever order the project lists them in.
    const auto customers =
        run.out.find("\nReading file: Customers.xml\n\n Processing FMP file: Customers\n");
    const auto parts = run.out.find("\nReading file: Parts.xml\n\n Processing FMP file: Parts\n");
    const auto repairs =
        run.out.find("\nReading file: Repairs.xml\n\n Processing FMP file: Repairs\n");
    ASSERT_NE(customers, std::string::npos);
    EXPECT_LT(customers, parts);
    EXPECT_LT(parts, repairs);

    // Only the summary is on, so no objects file, no html and exactly one summary section with its
    // own time line.
    EXPECT_EQ(run.out.find("Generating xml objects file"), std::string::npos);
    EXPECT_FALSE(temp.exists("root/Objects.xml"));
    EXPECT_NE(
        run.out.find("\nGenerating xml summary file ...\n\nxml summary file complete.\n\nTime: "),
        std::string::npos);
    EXPECT_TRUE(temp.exists("root/Summary.xml"));
    EXPECT_EQ(run.out.find("Generating html files"), std::string::npos);
}

TEST_F(EngineRun, SwitchingTheSummaryOffWritesOnlyObjects) {
    for (int n = 1; n <= 3; ++n)
        temp.make_folder("root/Details/File_" + std::to_string(n));
    temp.write("app/Quorvane_dat.tab",
               sample_project(temp, "XML_OBJS: yes\nXML_SUMM: Yes\nHTML_RPT: no"));
    ProgramRun run = run_from_elsewhere();
    ASSERT_EQ(run.exit_status, 0) << run.out << run.err;
    EXPECT_TRUE(temp.exists("root/Objects.xml"));
    EXPECT_FALSE(temp.exists("root/Summary.xml"));
    EXPECT_EQ(run.out.find("Generating xml summary file"), std::string::npos);
}

// A file without script text, a repeated field ID (warning 204) and a reference whose name does
// not match its ID (error 816, not fatal): the run ends normally and its totals say what was
// logged, warnings first.
TEST_F(EngineRun, WarningsAndErrorsThatDoNotEndTheRunAreCountedInTheTotals) {
    temp.make_folder("reports");
    temp.make_folder("root/Details/File_1");
    temp.make_folder("root/Details/File_2");
    // Both reports are written as UTF-16 with a matching declaration.
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<FMPReport>\n<File>\n";
    // Fields Key and Copy share ID 1, which gives warning 204. The script's reference names
    // "Wrong" with ID 1, which does not match the object with that ID and gives error 816.
    ASSERT_TRUE(test::write_utf16_file(
        temp / "reports/alpha.xml",
        head + "<Name>Alpha</Name>\n<FieldCatalog>\n"
               "<Field><Name>Key</Name><ID>1</ID><DataType>TEXT</DataType></Field>\n"
               "<Field><Name>Copy</Name><ID>1</ID><DataType>TEXT</DataType></Field>\n"
               "</FieldCatalog>\n<ScriptCatalog>\n<Script><Name>Go</Name><ID>1</ID>"
               "<Step><Command>Set Field</Command><Reference><Type>FIELD_REF</Type>"
               "<Name>Wrong</Name><ID>1</ID><FileName>Alpha</FileName></Reference></Step>"
               "</Script>\n</ScriptCatalog>\n</File>\n</FMPReport>\n"));
    // Beta has fields but no script catalogue, which gives the warning that no usable script text
    // is present.
    ASSERT_TRUE(test::write_utf16_file(
        temp / "reports/beta.xml",
        head + "<Name>Beta</Name>\n<FieldCatalog>\n"
               "<Field><Name>B</Name><ID>1</ID><DataType>TEXT</DataType></Field>\n"
               "</FieldCatalog>\n</File>\n</FMPReport>\n"));
    temp.write("app/Quorvane_dat.tab",
               "--BEGIN--\n--ENVIRONMENT--\nReportRoot: " + temp / "root" +
                   "\nXMLinputPath: " + temp / "reports/" +
                   "\n\n--FILES--\nAlpha\nBeta\n\n--CUSTOM--\n\n--OPTIONS--\n"
                   "XML_OBJS: no\nXML_SUMM: no\nHTML_RPT: no\n\n--SEARCH--\n\n"
                   "--HTML_OPTIONS--\n\n--XMLINPUT--\nalpha.xml\nbeta.xml\n\n");
    const ProgramRun run = run_from_elsewhere();
    ASSERT_EQ(run.exit_status, 0) << run.out << run.err;
    // Both reported messages, each followed by an empty line, come before the files total in the
    // error stream.
    EXPECT_EQ(run.err, "\n*** Warning 204: Field ID 1 is used twice:\n"
                       "                 \"Key\" is kept, \"Copy\" is left out.\n\n"
                       "\n*** Error 816: object name \"Wrong\"\n"
                       "               doesn't correspond to object ID \"1\"\n"
                       "               in object table for file \"Alpha\"\n\n"
                       "\nTotal files read: 2\n");
    EXPECT_NE(run.out.find("\n Processing FMP file: Beta\n"
                           "\n*** Warning: no usable script text is present for the following "
                           "file(s):\nBeta\n\n"
                           "\nFinished reading all files.\n\n"),
              std::string::npos)
        << run.out;
    // The totals count 2 warnings (204 and the missing script text) and 1 error (816), warnings
    // first, and the run still ends with status 0.
    static const std::regex totals("Total time:  0 min,  +[0-9]+\\.[0-9] sec\\.\n"
                                   "\n\\*\\*\\* 2 warnings were logged\\.\n"
                                   "    Please check the log for further explanation\\.\n"
                                   "\n\\*\\*\\* 1 errors were logged\\.\n"
                                   "    Please check the log for further explanation\\.\n"
                                   "\nYou may save this log file \\(\"WinSIOUX Text Window\"\\) \n"
                                   "and rename it if you wish\\.\n$");
    EXPECT_TRUE(std::regex_search(run.out, totals)) << run.out;
}

TEST_F(EngineRun, AListedFileWithoutReportEndsPassTwoWithError800) {
    for (int n = 1; n <= 4; ++n)
        temp.make_folder("root/Details/File_" + std::to_string(n));
    std::string project = sample_project(temp, "XML_OBJS: no\nXML_SUMM: no\nHTML_RPT: no");
    // Replaces "Parts" (5 characters) with "Parts" plus a new line naming Invoices, a file that
    // has no report among the XML inputs.
    project.replace(project.find("Parts\n\n--CUSTOM--"), 5, "Parts\nInvoices");
    temp.write("app/Quorvane_dat.tab", project);
    ProgramRun run = run_from_elsewhere();
    EXPECT_EQ(run.exit_status, 1);
    // Error 800 is fatal, so the run ends with status 1 before pass 2 finishes.
    EXPECT_NE(run.err.find("\n*** Error 800: unable to open XML file: \"" QV_SOURCE_DIR
                           "/examples/\" for input.\n"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.out.find("Finished reading all files"), std::string::npos);
}

TEST_F(EngineRun, AProjectPageThatCannotBeOpenedEndsTheRunNamingIt) {
    // Per-object folders for each of the three files, so the html run gets as far as the project
    // pages.
    for (int n = 1; n <= 3; ++n)
        for (const char* kind : {"Script", "Field", "Relation", "Layout"})
            temp.make_folder("root/Details/File_" + std::to_string(n) + "/" + kind);
    temp.make_folder("root/Details/html");
    // A folder where the obsolete objects page should go: the page cannot be opened.
    temp.make_folder("root/Details/QuorvaneExtras/Obsolete_Objs.html");
    temp.write("app/Quorvane_dat.tab",
               sample_project(temp, "XML_OBJS: no\nXML_SUMM: yes\nHTML_RPT: yes"));
    ProgramRun run = run_from_elsewhere();
    EXPECT_EQ(run.exit_status, 1);
    // The fatal message names the full path of the page it could not open.
    EXPECT_NE(run.err.find("Can't open file:\n" + temp / "root/Details/QuorvaneExtras" +
                           "/Obsolete_Objs.html\n"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.out.find(fatal_notice), std::string::npos);
    // The pages before it are written; none after it.
    EXPECT_TRUE(temp.exists("root/Details/QuorvaneExtras/HTMLencodings.html"));
    // The pages listed before the obsolete objects page exist and those after it do not, so the
    // run stopped at that page.
    EXPECT_TRUE(temp.exists("root/Details/QuorvaneExtras/Structure.html"));
    EXPECT_FALSE(temp.exists("root/Details/QuorvaneExtras/Analysis.html"));
    EXPECT_FALSE(temp.exists("root/Details/html/dashboard_main.html"));
}

} // namespace
} // namespace qv::test

// The XML utility run in-process: the six files byte for byte for a mixed fixture folder, the
// roads that stop the run early, the done marker's failures and outputs the disk does not take.
#include "tests/support/temp_folder.h"
#include "tests/support/utf16_fixture.h"
#include "xmlutil/xml_util.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>
#include <vector>

namespace qv {
namespace {

using test::TempFolder;

// Every error report opens with this line. end_line follows only when the run gets through its
// lists, so the reports of early stops and of a failed marker lack it.
const std::string start_line = "Start of Error Report\r\n";
const std::string end_line = "End of Error Report\r\n";
// The marker's whole content; tests that fill the marker beforehand show it is replaced, not
// appended to.
const std::string done_bytes = "Done\r\n";

// Runs the utility in-process as if its program lay in `folder`, and puts the current folder back.
class XmlUtilRun : public ::testing::Test {
  protected:
    void SetUp() override { saved_folder_ = std::filesystem::current_path(); }
    void TearDown() override { std::filesystem::current_path(saved_folder_); }

    // argv points into program's buffer, so program must live until the call returns; the null
    // entry ends the list as in a real argv.
    int run_utility() {
        std::string program = folder / "quorvane_xml_util";
        std::vector<char*> argv = {program.data(), nullptr};
        return xml_util_main(1, argv.data(), 0);
    }

    // The parent folder is made first so nested names such as "reports/a.xml" can be written. A
    // failed write returns only from this helper, since a gtest fatal assertion ends just the
    // function it is in.
    void write_report(const std::string& name, const std::string& text) {
        folder.make_folder(std::filesystem::path(name).parent_path().string());
        ASSERT_TRUE(test::write_utf16_file(folder / name, text));
    }

    // Both inputs are written as given, so tests control each line end byte for byte.
    void write_inputs(const std::string& prefix_file, const std::string& directory_list) {
        folder.write("Quorvane xml_files_path", prefix_file);
        folder.write("Quorvane xml_directory_list", directory_list);
    }

    TempFolder folder;

  private:
    std::filesystem::path saved_folder_;
};

// The name of a.xml comes out as Orders from its nested File. b.xml and h.xml repeat it, with case
// ignored for ORDERS, and i.xml repeats c.xml's A&B, so those become duplicate entries. d.xml has
// no Name and e.xml has a tag inside Name, so both are corrupted. g.xml's non-ASCII characters
// reach the FMP list as numeric character references.
TEST_F(XmlUtilRun, MixedFolderGivesExactListsErrorReportAndMarker) {
    write_report("reports/a.xml", "<?xml version=\"1.0\"?><FMPReport><File name=\"x\">"
                                  "<File><Catalog><Name>Orders</Name></Catalog></File></File>"
                                  "</FMPReport>");
    write_report("reports/b.xml", "<File><Name>ORDERS</Name></File>");
    write_report("reports/h.xml", "<File><Name>Orders</Name></File>");
    write_report("reports/c.xml", "<File><Name>A&amp;B</Name></File>");
    write_report("reports/i.xml", "<File><Name>A&amp;B</Name></File>");
    write_report("reports/d.xml", "<File><Other>no name</Other></File>");
    write_report("reports/e.xml", "<File><Name>X<Bad/></Name></File>");
    write_report("reports/g.xml", "<File><Name>Caf\u00e9 \u00a6</Name></File>");
    write_report("reports/Database Report.xml", "<File><Name>Whole set</Name></File>");
    write_report("reports/database report.xml", "<File><Name>Lower</Name></File>");
    write_report("reports/after.xml", "<File><Name>After</Name></File>");
    // A folder named like a report cannot be opened as one, and gets its own entry.
    folder.make_folder("reports/folder.xml");
    ASSERT_TRUE(test::write_utf16_file(folder / "reports/bom.xml", "<File><Name>Bom</Name></File>",
                                       {.bom = true}));
    // Only the prefix file's first line counts, so "ignored/" is never used. The lines abc, .xml,
    // A.XML, "x.xml ", the all-space line and "Database Report.xml" leave no trace, while
    // "database report.xml" is listed. The empty line before after.xml ends the list, so after.xml
    // is neither listed nor reported.
    write_inputs("reports/\r\nignored/\n",
                 "a.xml\r\nabc\r\n.xml\r\nA.XML\r\nx.xml \r\n   \r\nDatabase Report.xml\r\n"
                 "missing.xml\r\nfolder.xml\r\nb.xml\r\nh.xml\r\nc.xml\r\ni.xml\r\nd.xml\r\n"
                 "e.xml\r\ng.xml\r\ndatabase report.xml\r\nbom.xml\r\n\r\nafter.xml\r\n");

    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(run_utility(), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    // Of all the faults, only e.xml's is expected on standard error, and standard output stays
    // empty.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "\n*** Error 806: unexpected XML tag <Bad/> while processing XML value <Name>\n\n");

    // The XML list ends each entry with CRLF, while the FMP list puts CRLF only between entries.
    // Both keep the directory list's order and hold only the files whose names were taken.
    EXPECT_EQ(folder.read("Quorvane xml_file_list"),
              "a.xml\r\nc.xml\r\ng.xml\r\ndatabase report.xml\r\nbom.xml\r\n");
    EXPECT_EQ(folder.read("Quorvane fmp_file_list"),
              "Orders\r\nA&B\r\nCaf&#233; &#8776;\r\nLower\r\nBom");
    // Entries follow the directory list's order. Open failures and corruption name the file with
    // its prefix; duplicates give the bare file name and the name as spelt in the file, entities
    // included.
    EXPECT_EQ(folder.read("Quorvane xml_file_errors"),
              start_line +
                  "*** Cannot open XML file:\r\n      reports/missing.xml\r\n\r\n"
                  "*** Cannot open XML file:\r\n      reports/folder.xml\r\n\r\n"
                  "*** Duplicate FMP file name:\r\n      ORDERS\r\n    in XML file:\r\n"
                  "      b.xml\r\n\r\n"
                  "*** Duplicate FMP file name:\r\n      Orders\r\n    in XML file:\r\n"
                  "      h.xml\r\n\r\n"
                  "*** Duplicate FMP file name:\r\n      A&amp;B\r\n    in XML file:\r\n"
                  "      i.xml\r\n\r\n"
                  "*** XML file:\r\n      reports/d.xml\r\n    is corrupted\r\n\r\n"
                  "*** XML file:\r\n      reports/e.xml\r\n    is corrupted\r\n\r\n" +
                  end_line);
    EXPECT_EQ(folder.read("Quorvane_xml_util_done"), done_bytes);
}

TEST_F(XmlUtilRun, NamesSpeltWithAndWithoutEntitiesAreOneFile) {
    // XML text may hold '"' and '>' as they stand or as entities: each spelling is the same name.
    write_report("p.xml", "<File><Name>A\"B>C</Name></File>");
    write_report("q.xml", "<File><Name>A&quot;B&gt;C</Name></File>");
    write_report("r.xml", "<File><Name>a\"b&gt;c</Name></File>");
    write_report("s.xml", "<File><Name>A&quot;B</Name></File>");
    // An empty first line gives an empty prefix, so each report opens by its bare name; LF alone
    // ends these lines.
    write_inputs("", "p.xml\nq.xml\nr.xml\ns.xml\n");
    EXPECT_EQ(run_utility(), 0);
    // q.xml matches p.xml once its entities are read, and r.xml matches it with case ignored.
    // s.xml, a shorter name, is new. The FMP list holds the characters, while the error report
    // keeps the file's own spelling.
    EXPECT_EQ(folder.read("Quorvane xml_file_list"), "p.xml\r\ns.xml\r\n");
    EXPECT_EQ(folder.read("Quorvane fmp_file_list"), "A\"B>C\r\nA\"B");
    EXPECT_EQ(folder.read("Quorvane xml_file_errors"),
              start_line +
                  "*** Duplicate FMP file name:\r\n      A&quot;B&gt;C\r\n    in XML file:\r\n"
                  "      q.xml\r\n\r\n"
                  "*** Duplicate FMP file name:\r\n      a\"b&gt;c\r\n    in XML file:\r\n"
                  "      r.xml\r\n\r\n" +
                  end_line);
}

TEST_F(XmlUtilRun, EmptyListGivesEmptyListsAndBothReportLines) {
    // Three lists with no name before their first empty line: an empty file, a lone CRLF, and an
    // empty line ahead of a.xml, which is therefore never read.
    for (const std::string list : {"", "\r\n", "\na.xml\n"}) {
        SCOPED_TRACE(list);
        write_report("a.xml", "<File><Name>A</Name></File>");
        write_inputs("", list);
        // A stale marker shows that the run rewrites it whole.
        folder.write("Quorvane_xml_util_done", "OLD CONTENT");
        EXPECT_EQ(run_utility(), 0);
        // The XML list is made even when it stays empty.
        EXPECT_TRUE(folder.exists("Quorvane xml_file_list"));
        EXPECT_EQ(folder.read("Quorvane xml_file_list"), "");
        EXPECT_EQ(folder.read("Quorvane fmp_file_list"), "");
        EXPECT_EQ(folder.read("Quorvane xml_file_errors"), start_line + end_line);
        EXPECT_EQ(folder.read("Quorvane_xml_util_done"), done_bytes);
    }
}

TEST_F(XmlUtilRun, PrefixIsJoinedWithNothingBetween) {
    write_report("a.xml", "<File><Name>A</Name></File>");
    write_report("reportsb.xml", "<File><Name>B</Name></File>");
    // No separator is added: "reports" + "a.xml" names no file; "reports" + "b.xml" does.
    write_inputs("reports", "a.xml\nb.xml");
    EXPECT_EQ(run_utility(), 0);
    EXPECT_EQ(folder.read("Quorvane xml_file_errors"),
              start_line + "*** Cannot open XML file:\r\n      reportsa.xml\r\n\r\n" + end_line);
    // The last list line has no line end and is still read.
    EXPECT_EQ(folder.read("Quorvane xml_file_list"), "b.xml\r\n");
    EXPECT_EQ(folder.read("Quorvane fmp_file_list"), "B");
}

TEST_F(XmlUtilRun, EmptyPrefixOpensListLineInProgramFolder) {
    write_report("one.xml", "<File><Name>One</Name></File>");
    // A last line without LF is examined; one CR at its end belongs to the line end.
    write_inputs("\nreports/\n", "one.xml\r");
    EXPECT_EQ(run_utility(), 0);
    EXPECT_EQ(folder.read("Quorvane xml_file_list"), "one.xml\r\n");
    EXPECT_EQ(folder.read("Quorvane fmp_file_list"), "One");
    // No error entries, only the two frame lines.
    EXPECT_EQ(folder.read("Quorvane xml_file_errors"), start_line + end_line);
}

// One road that stops the run early: what the folder holds before, what the error report says.
struct StopRoad {
    const char* name;
    // Whether the path prefix file is written; false stops the run at get_path_pfx.
    bool path_file;
    // Whether the directory list is written; false stops the run when it opens the list.
    bool directory_list;
    const char* folder_in_the_way; // a folder where an output file belongs, or ""
    // The error report's only line after start_line, without its CRLF.
    const char* message;
};

// Each road runs in a fresh folder where both lists hold "OLD" beforehand. A folder placed where
// an input or output file belongs makes its open fail. Every road must end with status 1, a report
// without end_line, and a written marker.
TEST_F(XmlUtilRun, StopRoadsWriteTheirEntryAndMarkerAndEndWithStatus1) {
    const StopRoad roads[] = {
        {"missing path file", false, true, "", "*** Function \"get_path_pfx\" failed ***"},
        {"path file is a folder", false, true, "Quorvane xml_files_path",
         "*** Function \"get_path_pfx\" failed ***"},
        {"missing directory list", true, false, "", "*** Cannot open XML file list ***"},
        {"directory list is a folder", true, false, "Quorvane xml_directory_list",
         "*** Cannot open XML file list ***"},
        {"FMP list cannot be opened", true, true, "Quorvane fmp_file_list",
         "*** Cannot open FMP file list for output ***"},
        {"XML list cannot be opened", true, true, "Quorvane xml_file_list",
         "*** Cannot open XML file list for output ***"},
    };
    for (const StopRoad& road : roads) {
        SCOPED_TRACE(road.name);
        TempFolder own;
        std::string program = own / "quorvane_xml_util";
        // a.xml is written as raw UTF-16LE bytes because write_report writes into the fixture's
        // folder, not into own.
        own.write("a.xml", test::utf16le("<File><Name>A</Name></File>"));
        if (road.path_file)
            own.write("Quorvane xml_files_path", "\n");
        if (road.directory_list)
            own.write("Quorvane xml_directory_list", "a.xml\n");
        own.write("Quorvane xml_file_list", "OLD");
        own.write("Quorvane fmp_file_list", "OLD");
        if (*road.folder_in_the_way != '\0') {
            // The file just written there is removed first, since a folder cannot be made in its
            // place; where no such file exists, remove only returns false.
            std::filesystem::remove(own / road.folder_in_the_way);
            own.make_folder(road.folder_in_the_way);
        }
        std::vector<char*> argv = {program.data(), nullptr};
        // Called directly rather than through run_utility, so that argv[0] names own as the
        // program's folder.
        EXPECT_EQ(xml_util_main(1, argv.data(), 0), 1);

        EXPECT_EQ(own.read("Quorvane xml_file_errors"), start_line + road.message + "\r\n");
        EXPECT_EQ(own.read("Quorvane_xml_util_done"), done_bytes);
        const std::string road_name = road.name;
        // The lists: never opened before the road's stop keep an earlier run's content; the FMP
        // list, opened before the XML list, is emptied when the XML list is the one that fails.
        if (road_name == "XML list cannot be opened") {
            EXPECT_EQ(own.read("Quorvane fmp_file_list"), "");
        } else if (road_name != "FMP list cannot be opened") {
            EXPECT_EQ(own.read("Quorvane fmp_file_list"), "OLD");
            EXPECT_EQ(own.read("Quorvane xml_file_list"), "OLD");
        } else {
            EXPECT_EQ(own.read("Quorvane xml_file_list"), "OLD");
        }
    }
}

// When the error report is a folder, the run stops before anything else and names it on standard
// output. Neither list is created, and the old marker stays.
TEST_F(XmlUtilRun, UncreatableErrorReportWritesOnlyTheConsoleLine) {
    folder.make_folder("Quorvane xml_file_errors");
    write_inputs("\n", "a.xml\n");
    folder.write("Quorvane_xml_util_done", "OLD");
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(run_utility(), 1);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "*** Cannot open file: \"xml_file_errors\" ***\n");
    EXPECT_EQ(folder.read("Quorvane_xml_util_done"), "OLD");
    EXPECT_FALSE(folder.exists("Quorvane xml_file_list"));
    EXPECT_FALSE(folder.exists("Quorvane fmp_file_list"));
}

TEST_F(XmlUtilRun, UnopenableMarkerEndsReportButKeepsEveryListEntry) {
    write_report("a.xml", "<File><Name>Orders</Name></File>");
    write_report("b.xml", "<File><Name>Parts</Name></File>");
    // missing.xml is reported without a path because the prefix is empty.
    write_inputs("", "a.xml\nb.xml\nmissing.xml\n");
    // A marker that is a folder cannot be opened. Its entry takes the place of end_line and the
    // status is 1, yet both lists were already complete.
    folder.make_folder("Quorvane_xml_util_done");
    EXPECT_EQ(run_utility(), 1);
    EXPECT_EQ(folder.read("Quorvane xml_file_errors"),
              start_line + "*** Cannot open XML file:\r\n      missing.xml\r\n\r\n" +
                  "*** Cannot open file:\r\n      Quorvane_xml_util_done\r\n");
    EXPECT_EQ(folder.read("Quorvane fmp_file_list"), "Orders\r\nParts");
    EXPECT_EQ(folder.read("Quorvane xml_file_list"), "a.xml\r\nb.xml\r\n");
}

TEST_F(XmlUtilRun, MarkerTheDiskDoesNotTakeIsReportedAsUnclosable) {
    write_report("a.xml", "<File><Name>Orders</Name></File>");
    write_inputs("", "a.xml\n");
    // Where make_full_device cannot make one here, the test is skipped rather than failed.
    if (!test::make_full_device(folder / "Quorvane_xml_util_done"))
        GTEST_SKIP() << "no full device can be made in " << folder.path();
    EXPECT_EQ(run_utility(), 1);
    EXPECT_EQ(folder.read("Quorvane xml_file_errors"),
              start_line + "*** Cannot close file:\r\n      Quorvane_xml_util_done\r\n");
    EXPECT_EQ(folder.read("Quorvane fmp_file_list"), "Orders");
}

TEST_F(XmlUtilRun, ListTheDiskDoesNotTakeIsNamedAndLeavesNoDoneMarker) {
    // Each list in turn cannot take its data. The report names it as unclosable and still ends
    // with end_line, no marker is made, and the status is 1.
    for (const std::string list : {"Quorvane fmp_file_list", "Quorvane xml_file_list"}) {
        SCOPED_TRACE(list);
        write_report("a.xml", "<File><Name>Orders</Name></File>");
        write_inputs("", "a.xml\n");
        std::filesystem::remove(folder / list);
        // The previous pass's outputs are removed so each pass starts with neither the device nor
        // a marker.
        std::filesystem::remove(folder / "Quorvane_xml_util_done");
        if (!test::make_full_device(folder / list))
            GTEST_SKIP() << "no full device can be made in " << folder.path();
        EXPECT_EQ(run_utility(), 1);
        EXPECT_EQ(folder.read("Quorvane xml_file_errors"),
                  start_line + "*** Cannot close file:\r\n      " + list + "\r\n" + end_line);
        EXPECT_FALSE(folder.exists("Quorvane_xml_util_done"));
        // The device is removed so the next pass can write this list as a regular file.
        std::filesystem::remove(folder / list);
    }
}

// When the error report itself cannot take its data, the failure goes to standard output and no
// marker is made. The written FMP list shows the lists were finished before that.
TEST_F(XmlUtilRun, ErrorReportTheDiskDoesNotTakeIsNamedOnTheConsoleAndLeavesNoDoneMarker) {
    write_report("a.xml", "<File><Name>Orders</Name></File>");
    write_inputs("", "a.xml\n");
    if (!test::make_full_device(folder / "Quorvane xml_file_errors"))
        GTEST_SKIP() << "no full device can be made in " << folder.path();
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(run_utility(), 1);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "*** Cannot close file: \"xml_file_errors\" ***\n");
    EXPECT_FALSE(folder.exists("Quorvane_xml_util_done"));
    EXPECT_EQ(folder.read("Quorvane fmp_file_list"), "Orders");
}

// Each output in turn is made a symbolic link to outside.txt, once with the target present and
// once dangling. Every case must end with status 1 on the same road as an output that cannot be
// opened, leave outside.txt as it was, and keep the link in place.
TEST_F(XmlUtilRun, AnOutputThatIsALinkTakesItsOpenFailureRoadAndIsNotFollowed) {
    struct Case {
        const char* output;
        const char* console;      // on standard output
        std::string error_report; // when the error report is not the link
    };
    const Case cases[] = {
        {"Quorvane xml_file_errors", "*** Cannot open file: \"xml_file_errors\" ***\n", ""},
        {"Quorvane fmp_file_list", "",
         start_line + "*** Cannot open FMP file list for output ***\r\n"},
        {"Quorvane xml_file_list", "",
         start_line + "*** Cannot open XML file list for output ***\r\n"},
        {"Quorvane_xml_util_done", "",
         start_line + "*** Cannot open file:\r\n      Quorvane_xml_util_done\r\n"},
    };
    for (const Case& c : cases) {
        for (const bool target_exists : {true, false}) {
            SCOPED_TRACE(std::string(c.output) + (target_exists ? "" : ", dangling link"));
            TempFolder own;
            std::string program = own / "quorvane_xml_util";
            own.write("a.xml", test::utf16le("<File><Name>A</Name></File>"));
            own.write("Quorvane xml_files_path", "\n");
            own.write("Quorvane xml_directory_list", "a.xml\n");
            if (target_exists)
                own.write("outside.txt", "keep me");
            std::filesystem::create_symlink(own / "outside.txt", own / c.output);
            std::vector<char*> argv = {program.data(), nullptr};
            ::testing::internal::CaptureStdout();
            EXPECT_EQ(xml_util_main(1, argv.data(), 0), 1);
            EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.console);
            // When the link is the error report itself, there is no report to read.
            if (!c.error_report.empty()) {
                EXPECT_EQ(own.read("Quorvane xml_file_errors"), c.error_report);
            }
            // The target is neither written through the link nor created by it.
            EXPECT_EQ(own.exists("outside.txt"), target_exists);
            EXPECT_EQ(own.read("outside.txt"), target_exists ? "keep me" : "");
            EXPECT_TRUE(std::filesystem::is_symlink(own / c.output));
        }
    }
}

TEST_F(XmlUtilRun, FileMakerNamesThatWouldBreakTheListsOrTheProjectFileMakeTheReportCorrupted) {
    // Each bad name stands between two good reports: the two lists keep pairing line by line. Each
    // section header of the project file, which the names become lines of, is bad too: the engine
    // seeks "--XMLINPUT--" from the file's start and takes the lines after it for report names.
    const char* const bad_names[] = {"",
                                     "   ",
                                     "A\rB",
                                     "A\nB",
                                     "Tab\there",
                                     "\x7f",
                                     "--BEGIN--",
                                     "--ENVIRONMENT--",
                                     "--FILES--",
                                     "--CUSTOM--",
                                     "--OPTIONS--",
                                     "--SEARCH--",
                                     "--HTML_OPTIONS--",
                                     "--XMLINPUT--"};
    // first.xml leads so each bad name falls between two good reports.
    std::string directory_list = "first.xml\n";
    std::string expected_errors = start_line;
    int n = 0;
    for (const char* bad : bad_names) {
        // Bad reports are numbered bad1.xml to bad14.xml in the order of bad_names.
        const std::string report = "bad" + std::to_string(++n) + ".xml";
        write_report(report, std::string("<File><Name>") + bad + "</Name></File>");
        directory_list += report + "\n";
        // The prefix is empty, so each corrupted entry names the report as listed.
        expected_errors += "*** XML file:\r\n      " + report + "\r\n    is corrupted\r\n\r\n";
    }
    write_report("first.xml", "<File><Name>First</Name></File>");
    // Spaces around a name are kept as they stand, while a name made only of spaces is bad.
    write_report("last.xml", "<File><Name> Last </Name></File>");
    // A header's line is matched exactly, as the engine matches it: names that only look like one
    // are good.
    write_report("near.xml", "<File><Name>--XMLINPUT-- </Name></File>");
    write_report("lower.xml", "<File><Name>--xmlinput--</Name></File>");
    write_inputs("", directory_list + "last.xml\nnear.xml\nlower.xml\n");
    EXPECT_EQ(run_utility(), 0);
    EXPECT_EQ(folder.read("Quorvane xml_file_errors"), expected_errors + end_line);
    EXPECT_EQ(folder.read("Quorvane xml_file_list"),
              "first.xml\r\nlast.xml\r\nnear.xml\r\nlower.xml\r\n");
    EXPECT_EQ(folder.read("Quorvane fmp_file_list"),
              "First\r\n Last \r\n--XMLINPUT-- \r\n--xmlinput--");
    EXPECT_EQ(folder.read("Quorvane_xml_util_done"), done_bytes);
}

// The path file's first line, exactly.
TEST(PathPrefix, FirstLineWithoutItsLineEnd) {
    // size is given apart from bytes so an embedded NUL counts as content.
    struct Case {
        const char* bytes;
        std::size_t size;
        const char* prefix;
    };
    // Only the first line's LF and one CR just before it are removed. A lone CR inside the line is
    // kept, and an empty first line, an empty file and a file with no line end all succeed.
    const Case cases[] = {
        {"reports/\r\nsecond\r\n", 18, "reports/"},
        {"reports/\nsecond", 15, "reports/"},
        {"reports/", 8, "reports/"},
        {"\nreports/\n", 10, ""},
        {"", 0, ""},
        {" a\rb \r\n", 7, " a\rb "},
        {"a\0b\n", 4, nullptr}, // a NUL byte stays in the prefix
    };
    TempFolder folder;
    for (const Case& c : cases) {
        const std::string bytes(c.bytes, c.size);
        SCOPED_TRACE(bytes);
        folder.write("prefix", bytes);
        // The prefix starts non-empty to show the call replaces it rather than appending to it.
        std::string prefix = "earlier";
        EXPECT_TRUE(get_path_pfx(folder / "prefix", prefix));
        EXPECT_EQ(prefix, c.prefix != nullptr ? std::string(c.prefix) : std::string("a\0b", 3));
    }
}

// An empty name, a missing file and a folder all fail, and each one clears the prefix.
TEST(PathPrefix, NoNameMissingFileOrFolderFailsWithEmptyPrefix) {
    TempFolder folder;
    folder.make_folder("sub");
    for (const std::string& name : {std::string(), folder / "missing", folder / "sub"}) {
        std::string prefix = "earlier";
        EXPECT_FALSE(get_path_pfx(name, prefix)) << name;
        EXPECT_EQ(prefix, "");
    }
}

} // namespace
} // namespace qv

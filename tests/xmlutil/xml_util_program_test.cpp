// The utility as a program, the way the front end starts it: from a link in its working folder,
// with standard input from /dev/null.
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"
#include "tests/support/utf16_fixture.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace qv {
namespace {

#ifdef QV_XML_UTIL_EXE

using test::TempFolder;

// The link sits in `folder` while the program runs from `elsewhere`, so every output turning up in
// `folder` and none in `elsewhere` shows the utility takes its folder from its link, not from its
// working folder.
TEST(XmlUtilProgram, WorksInTheFolderOfItsLinkAndEndsWithStatus0) {
    TempFolder folder;
    TempFolder elsewhere;
    std::filesystem::create_symlink(QV_XML_UTIL_EXE, folder / "quorvane_xml_util");
    folder.make_folder("reports");
    ASSERT_TRUE(
        test::write_utf16_file(folder / "reports/a.xml", "<File><Name>Orders</Name></File>"));
    // The prefix is an absolute path ending in CRLF; its first line without the line end is joined
    // to each list name.
    folder.write("Quorvane xml_files_path", folder.path() + "/reports/\r\n");
    folder.write("Quorvane xml_directory_list", "a.xml\r\n");

    const test::ProgramRun run = test::run_program(folder / "quorvane_xml_util", elsewhere.path());
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(folder.read("Quorvane xml_file_list"), "a.xml\r\n");
    EXPECT_EQ(folder.read("Quorvane fmp_file_list"), "Orders");
    EXPECT_EQ(folder.read("Quorvane xml_file_errors"),
              "Start of Error Report\r\nEnd of Error Report\r\n");
    EXPECT_EQ(folder.read("Quorvane_xml_util_done"), "Done\r\n");
    EXPECT_FALSE(elsewhere.exists("Quorvane xml_file_errors"));
}

// No input files exist here, so the path prefix cannot be read. The report holds only that
// failure, with no end line, yet the marker is still written.
TEST(XmlUtilProgram, StopRoadEndsWithStatus1) {
    TempFolder folder;
    std::filesystem::create_symlink(QV_XML_UTIL_EXE, folder / "quorvane_xml_util");
    const test::ProgramRun run = test::run_program(folder / "quorvane_xml_util", folder.path());
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(folder.read("Quorvane xml_file_errors"),
              "Start of Error Report\r\n*** Function \"get_path_pfx\" failed ***\r\n");
    EXPECT_EQ(folder.read("Quorvane_xml_util_done"), "Done\r\n");
}

#endif

} // namespace
} // namespace qv

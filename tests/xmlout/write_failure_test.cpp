// A document that cannot be written or opened ends the run through the output-file guards.
#include "tests/xmlout/xmlout_fixture.h"
#include "xmlout/objects_xml.h"
#include "xmlout/summary_xml.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv::test {
namespace {

using Writer = void (*)();

// Pairs each document's file name with the writer that makes it, so every failure case runs over
// both documents.
struct Document {
    const char* name;
    Writer write;
};

const Document documents[] = {{"Objects.xml", write_objects_xml},
                              {"Summary.xml", write_summary_xml}};

// Runs `write` in a death-test child whose standard output goes to `console`.
void write_with_console(Writer write, const std::string& console) {
    // The child's console goes to a file the parent reads after the child exits; exit code 3 marks
    // a failed redirect and keeps it apart from the expected 1.
    if (std::freopen(console.c_str(), "w", stdout) == nullptr)
        std::_Exit(3);
    write();
    // If write returns, the child exits 0 and the expected exit code 1 is not met.
    std::_Exit(0);
}

TEST_F(XmlOutTest, AFullDeviceTakesTheCloseFailureRoad) {
    build_shop_project();
    for (const Document& document : documents) {
        const std::string path = folder / document.name;
        // A full device accepts the writes but fails when the file is closed, so the failure must
        // come through the close check.
        if (!make_full_device(path))
            GTEST_SKIP() << "no full device can be made in " << folder.path();
        const std::string console = folder / "console.txt";
        EXPECT_EXIT(write_with_console(document.write, console), ::testing::ExitedWithCode(1), "")
            << document.name;
        const std::string out = read_file(console);
        EXPECT_NE(out.find("Can't close file: " + path + "\n"), std::string::npos) << out;
        EXPECT_NE(out.find("*** A fatal error has occurred."), std::string::npos) << out;
    }
}

TEST_F(XmlOutTest, AFifoInPlaceOfADocumentTakesTheOpenFailureRoadAtOnce) {
    build_shop_project();
    for (const Document& document : documents) {
        const std::string path = folder / document.name;
        // A FIFO with no reader would block a plain open for writing; the document must fail to
        // open at once instead.
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        const std::string console = folder / "console.txt";
        // Should the open block again, the alarm ends the child instead of the whole suite.
        EXPECT_EXIT(
            {
                ::alarm(20);
                write_with_console(document.write, console);
            },
            ::testing::ExitedWithCode(1), "")
            << document.name;
        const std::string out = read_file(console);
        EXPECT_NE(out.find("Can't open file: " + path + "\n"), std::string::npos) << out;
        EXPECT_NE(out.find("*** A fatal error has occurred."), std::string::npos) << out;
        // The FIFO is removed so the next document's mkfifo can succeed.
        std::remove(path.c_str());
    }
}

TEST_F(XmlOutTest, ALinkInPlaceOfADocumentTakesTheOpenFailureRoadAndIsNotFollowed) {
    build_shop_project();
    for (const Document& document : documents) {
        for (const bool target_exists : {true, false}) {
            SCOPED_TRACE(std::string(document.name) + (target_exists ? "" : ", dangling link"));
            const std::string path = folder / document.name;
            const std::string outside = folder / "outside.txt";
            // Files left by the previous round are removed first, so symlink and the dangling case
            // start clean.
            std::remove(path.c_str());
            std::remove(outside.c_str());
            if (target_exists)
                folder.write("outside.txt", "keep me");
            ASSERT_EQ(::symlink(outside.c_str(), path.c_str()), 0);
            const std::string console = folder / "console.txt";
            EXPECT_EXIT(write_with_console(document.write, console), ::testing::ExitedWithCode(1),
                        "");
            const std::string out = read_file(console);
            EXPECT_NE(out.find("Can't open file: " + path + "\n"), std::string::npos) << out;
            // read_file of a missing file is expected to give an empty text, so the stat check
            // below tells a dangling link apart from an empty target.
            EXPECT_EQ(read_file(outside), target_exists ? "keep me" : "");
            struct stat info {};
            EXPECT_EQ(::stat(outside.c_str(), &info) == 0, target_exists);
        }
    }
}

TEST_F(XmlOutTest, AMissingReportRootTakesTheOpenFailureRoad) {
    // Neither document can be created inside a folder that does not exist, so both must fail at
    // open, naming the full path.
    report_root = folder / "no such folder";
    for (const Document& document : documents) {
        const std::string console = folder / "console.txt";
        EXPECT_EXIT(write_with_console(document.write, console), ::testing::ExitedWithCode(1), "")
            << document.name;
        EXPECT_NE(
            read_file(console).find("Can't open file: " + report_root + "/" + document.name + "\n"),
            std::string::npos);
    }
}

} // namespace
} // namespace qv::test

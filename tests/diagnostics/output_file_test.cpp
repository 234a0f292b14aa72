#include "diagnostics/output_file.h"
#include "tests/support/temp_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace qv {
namespace {

TEST(OutputFile, WritesEachNewlineAsCrLf) {
    test::TempFolder folder;
    OutputFile out(folder / "page.html");
    ASSERT_TRUE(out.is_open());
    out << "<html>\n" << 42 << std::endl << "\n\nend";
    ASSERT_TRUE(out.close());
    EXPECT_EQ(folder.read("page.html"), "<html>\r\n42\r\n\r\n\r\nend");
}

TEST(OutputFile, TranslatesAcrossBufferBoundaries) {
    test::TempFolder folder;
    std::string text;
    std::string expected;
    for (int i = 0; i < 50000; ++i) {
        const std::string line = "line " + std::to_string(i);
        text += line + "\n";
        expected += line + "\r\n";
    }
    OutputFile out(folder / "big.txt");
    for (std::size_t i = 0; i < text.size(); i += 1000)
        out << text.substr(i, 1000);
    ASSERT_TRUE(out.close());
    EXPECT_EQ(folder.read("big.txt"), expected);
}

// Line ends at every place of the 16-byte blocks the translation works in, and a put area full of
// nothing but line ends (the translation at its largest).
TEST(OutputFile, TranslatesLineEndsAtEveryOffsetAndRunsOfThem) {
    std::string varied;
    for (int round = 0; round < 40; ++round)
        for (int length = 0; length <= 40; ++length)
            varied += std::string(static_cast<std::size_t>(length), 'a' + length % 26) + "\n";
    varied += "tail without line end";
    const std::string cases[] = {varied, std::string(70000, '\n'),
                                 "x\n\n\ny" + std::string(33, 'z')};
    for (const std::string& text : cases) {
        std::string expected;
        for (char c : text)
            expected += c == '\n' ? std::string("\r\n") : std::string(1, c);
        test::TempFolder folder;
        OutputFile out(folder / "page.html");
        out << text;
        ASSERT_TRUE(out.close());
        EXPECT_EQ(folder.read("page.html"), expected) << "text of " << text.size() << " bytes";
    }
}

TEST(OutputFile, TruncatesAnExistingFile) {
    test::TempFolder folder;
    folder.write("Objects.xml", "old content that is longer");
    OutputFile out(folder / "Objects.xml");
    out << "new";
    ASSERT_TRUE(out.close());
    EXPECT_EQ(folder.read("Objects.xml"), "new");
}

TEST(OutputFile, AppendModeKeepsWhatIsThereAndCreatesAnAbsentFile) {
    test::TempFolder folder;
    folder.write("Index2.html", "<html>\r\n");
    OutputFile out;
    ASSERT_TRUE(out.open(folder / "Index2.html", OpenMode::append));
    out << "</html>\n";
    ASSERT_TRUE(out.close());
    EXPECT_EQ(folder.read("Index2.html"), "<html>\r\n</html>\r\n");

    ASSERT_TRUE(out.open(folder / "fresh.html", OpenMode::append));
    out << "x\n";
    ASSERT_TRUE(out.close());
    EXPECT_EQ(folder.read("fresh.html"), "x\r\n");
}

TEST(OutputFile, OpenedAndClosedWithNothingWrittenLeavesAnEmptyFile) {
    test::TempFolder folder;
    OutputFile out(folder / "empty.html");
    ASSERT_TRUE(out.close());
    EXPECT_TRUE(folder.exists("empty.html"));
    EXPECT_EQ(folder.read("empty.html"), "");
}

TEST(OutputFile, FolderOrMissingFolderCannotBeOpened) {
    test::TempFolder folder;
    folder.make_folder("Details");
    for (const std::string& path : {folder / "Details", folder / "Missing/page.html"}) {
        OutputFile out;
        EXPECT_FALSE(out.open(path)) << path;
        EXPECT_FALSE(out.is_open());
        EXPECT_TRUE(out.fail());
        EXPECT_FALSE(out.close());
    }
}

TEST(OutputFile, ASymbolicLinkIsNeverOpenedAndWhatItPointsToIsLeftAlone) {
    struct Case {
        const char* label;
        bool target_exists;
        OpenMode mode;
    };
    const Case cases[] = {
        {"link to a file, truncating", true, OpenMode::truncate},
        {"link to a file, appending", true, OpenMode::append},
        {"dangling link, truncating", false, OpenMode::truncate},
        {"dangling link, appending", false, OpenMode::append},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        test::TempFolder folder;
        if (c.target_exists)
            folder.write("outside.txt", "keep me");
        ASSERT_EQ(::symlink((folder / "outside.txt").c_str(), (folder / "page.html").c_str()), 0);
        OutputFile out;
        EXPECT_FALSE(out.open(folder / "page.html", c.mode));
        EXPECT_FALSE(out.is_open());
        EXPECT_TRUE(out.fail());
        EXPECT_EQ(folder.exists("outside.txt"), c.target_exists);
        if (c.target_exists) {
            EXPECT_EQ(folder.read("outside.txt"), "keep me");
        }
    }
}

TEST(OutputFile, AFifoIsRefusedAtOnceWithOrWithoutAReader) {
    test::TempFolder folder;
    const std::string path = folder / "Objects.xml";
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    for (const bool with_reader : {false, true}) {
        SCOPED_TRACE(with_reader ? "with a reader" : "without a reader");
        const int reader = with_reader ? ::open(path.c_str(), O_RDONLY | O_NONBLOCK) : -1;
        for (const OpenMode mode : {OpenMode::truncate, OpenMode::append}) {
            OutputFile out;
            EXPECT_FALSE(out.open(path, mode));
            EXPECT_FALSE(out.is_open());
        }
        if (reader >= 0)
            ::close(reader);
    }
}

// One stream meets new files, an existing one and a FIFO in turn: new files are created, the
// existing one is emptied, the FIFO is refused, whatever the stream met before.
TEST(OutputFile, OneStreamCreatesEmptiesAndRefusesInAnyOrder) {
    test::TempFolder folder;
    folder.write("old.html", "old content");
    ASSERT_EQ(::mkfifo((folder / "fifo.html").c_str(), 0600), 0);
    const struct {
        const char* name;
        bool opens;
    } sequence[] = {{"a.html", true}, {"fifo.html", false}, {"b.html", true}, {"old.html", true},
                    {"c.html", true}, {"fifo.html", false}, {"a.html", true}};
    OutputFile out;
    for (const auto& step : sequence) {
        SCOPED_TRACE(step.name);
        out.clear();
        ASSERT_EQ(out.open(folder / step.name), step.opens);
        if (!step.opens)
            continue;
        out << step.name << "\n";
        ASSERT_TRUE(out.close());
        EXPECT_EQ(folder.read(step.name), std::string(step.name) + "\r\n");
    }
}

TEST(OutputFile, ReopensOnTheNextPathAndReportsASecondClose) {
    test::TempFolder folder;
    OutputFile out;
    ASSERT_TRUE(out.open(folder / "a.html"));
    EXPECT_FALSE(out.open(folder / "b.html")); // already open
    out.clear();
    out << "a";
    ASSERT_TRUE(out.close());
    EXPECT_FALSE(out.close());
    ASSERT_TRUE(out.open(folder / "b.html"));
    EXPECT_TRUE(out.good());
    out << "b\n";
    ASSERT_TRUE(out.close());
    EXPECT_EQ(folder.read("a.html"), "a");
    EXPECT_EQ(folder.read("b.html"), "b\r\n");
}

TEST(OutputFile, FailedWritesShowInTheStreamAndInClose) {
    OutputFile out;
    ASSERT_TRUE(out.open("/dev/full"));
    out << "text" << std::endl; // the flush meets the full device
    EXPECT_TRUE(out.bad());
    EXPECT_FALSE(out.close());

    ASSERT_TRUE(out.open("/dev/full"));
    EXPECT_TRUE(out.good());
    out << "still buffered";
    EXPECT_FALSE(out.close()); // the final write-out fails
}

TEST(OutputFile, DestroyingAnOpenStreamWritesItOut) {
    test::TempFolder folder;
    {
        OutputFile out(folder / "left_open.txt");
        out << "a\nb";
    }
    EXPECT_EQ(folder.read("left_open.txt"), "a\r\nb");
}

} // namespace
} // namespace qv

/*
 * These tests check OutputFile, an output stream that writes each '\n' as "\r\n". It opens files
 * by path or by name in a report folder and reports failures through its stream state and the
 * result of close(). The cases cover line-end translation across write chunks and block offsets,
 * and replacing an existing file with a new one instead of emptying it. They also cover appending,
 * refusing folders, missing folders, symbolic links and FIFOs, reusing one stream across many
 * opens, and errors from a full device. Tests that add report roots call reset_program_state
 * before and after, so program-wide state from one test does not reach the next.
 */
#include "diagnostics/output_file.h"
#include "diagnostics/program_state.h"
#include "diagnostics/report_folders.h"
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
    // std::endl also flushes, and the flushed newline must be translated too. The final "end" has
    // no newline and is written unchanged when the stream is closed.
    out << "<html>\n" << 42 << std::endl << "\n\nend";
    ASSERT_TRUE(out.close());
    EXPECT_EQ(folder.read("page.html"), "<html>\r\n42\r\n\r\n\r\nend");
}

TEST(OutputFile, TranslatesAcrossBufferBoundaries) {
    test::TempFolder folder;
    std::string text;
    std::string expected;
    // 50000 lines make 538,890 bytes of text: 250,000 for "line ", 238,890 digits and 50,000
    // newlines.
    for (int i = 0; i < 50000; ++i) {
        const std::string line = "line " + std::to_string(i);
        text += line + "\n";
        expected += line + "\r\n";
    }
    OutputFile out(folder / "big.txt");
    // Writing in 1000-byte slices puts the slice edges at arbitrary points in the lines, so a
    // newline can be the last byte of one write.
    for (std::size_t i = 0; i < text.size(); i += 1000)
        out << text.substr(i, 1000);
    ASSERT_TRUE(out.close());
    EXPECT_EQ(folder.read("big.txt"), expected);
}

// Line ends at every place of the 16-byte blocks the translation works in, and a put area full of
// nothing but line ends (the translation at its largest).
TEST(OutputFile, TranslatesLineEndsAtEveryOffsetAndRunsOfThem) {
    // Lines of 0 to 40 letters plus a newline span every length from 1 to 41. Forty rounds of them
    // put newlines at every offset of a 16-byte block many times over.
    std::string varied;
    for (int round = 0; round < 40; ++round)
        for (int length = 0; length <= 40; ++length)
            varied += std::string(static_cast<std::size_t>(length), 'a' + length % 26) + "\n";
    // A tail without a newline ends the text in a partial block.
    varied += "tail without line end";
    // 70000 newlines double to 140000 bytes. The last text is 38 bytes: a run of three newlines
    // near the start, then more than two blocks' worth.
    const std::string cases[] = {varied, std::string(70000, '\n'),
                                 "x\n\n\ny" + std::string(33, 'z')};
    for (const std::string& text : cases) {
        std::string expected;
        // The expected text is built by plain replacement, independent of the code under test.
        for (char c : text)
            expected += c == '\n' ? std::string("\r\n") : std::string(1, c);
        test::TempFolder folder;
        OutputFile out(folder / "page.html");
        out << text;
        ASSERT_TRUE(out.close());
        EXPECT_EQ(folder.read("page.html"), expected) << "text of " << text.size() << " bytes";
    }
}

// An existing file is replaced by a new one, never emptied in place: another name of the old file
// keeps the old bytes, and a read-only file is replaced like any other; by its path and in a folder
// of the report tree alike.
TEST(OutputFile, AnExistingFileIsReplacedNotEmptiedInPlace) {
    enum class Old { plain, second_name, read_only };
    const struct {
        const char* label;
        Old old;
        bool in_report_tree;
    } cases[] = {
        {"file, by its path", Old::plain, false},
        {"file with a second name, by its path", Old::second_name, false},
        {"read-only file, by its path", Old::read_only, false},
        {"file with a second name, in a report folder", Old::second_name, true},
        {"read-only file, in a report folder", Old::read_only, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        reset_program_state();
        test::TempFolder folder;
        const std::string path = folder / "root/Objects.xml";
        // The old content is longer than "new\r\n", so rewriting the old file in place without
        // truncating it would leave trailing bytes.
        folder.write("root/Objects.xml", "old content that is longer");
        if (c.old == Old::second_name) {
            // A hard link is a second name for the same file. If the file were emptied in place,
            // elsewhere.xml would change too; a new file at the path leaves it with the old bytes.
            ASSERT_EQ(::link(path.c_str(), (folder / "elsewhere.xml").c_str()), 0);
        }
        if (c.old == Old::read_only) {
            // The old file's mode allows no writing, so a successful open shows that the path now
            // names a new file.
            ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
        }
        // no_report_folder names the file by its path alone. For the report-tree cases, the output
        // is instead Objects.xml inside a report root added for the folder.
        OutputPath output(no_report_folder, path);
        if (c.in_report_tree)
            output = output_in(add_report_root(folder / "root"), "Objects.xml");
        OutputFile out;
        ASSERT_TRUE(out.open(output));
        out << "new\n";
        ASSERT_TRUE(out.close());
        EXPECT_EQ(folder.read("root/Objects.xml"), "new\r\n");
        if (c.old == Old::second_name) {
            EXPECT_EQ(folder.read("elsewhere.xml"), "old content that is longer");
        }
        if (c.old == Old::read_only) {
            struct stat info {};
            ASSERT_EQ(::stat(path.c_str(), &info), 0);
            // The file now at the path has owner write permission, so it is not the old 0444 file.
            EXPECT_NE(info.st_mode & S_IWUSR, 0u) << "the old read-only file is still there";
        }
    }
    reset_program_state();
}

// Appending writes to the file that is there (every name of it shows the end), never a new one.
TEST(OutputFile, AppendModeKeepsWhatIsThereAndCreatesAnAbsentFile) {
    test::TempFolder folder;
    folder.write("Index2.html", "<html>\r\n");
    // The second name shares the file's contents, so it must show the appended end as well.
    ASSERT_EQ(::link((folder / "Index2.html").c_str(), (folder / "second_name.html").c_str()), 0);
    OutputFile out;
    ASSERT_TRUE(out.open(folder / "Index2.html", OpenMode::append));
    out << "</html>\n";
    ASSERT_TRUE(out.close());
    EXPECT_EQ(folder.read("Index2.html"), "<html>\r\n</html>\r\n");
    EXPECT_EQ(folder.read("second_name.html"), "<html>\r\n</html>\r\n");

    // The same stream, closed before, is reopened; appending to a path with no file there creates
    // the file.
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
    // One path is a folder and one has a parent folder that does not exist. Each refused open
    // leaves the stream failed, and closing a stream that never opened returns false.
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
        // page.html is made a symbolic link to outside.txt; in the dangling cases outside.txt is
        // never written.
        ASSERT_EQ(::symlink((folder / "outside.txt").c_str(), (folder / "page.html").c_str()), 0);
        OutputFile out;
        EXPECT_FALSE(out.open(folder / "page.html", c.mode));
        EXPECT_FALSE(out.is_open());
        EXPECT_TRUE(out.fail());
        struct stat info {};
        EXPECT_TRUE(::lstat((folder / "page.html").c_str(), &info) == 0 && S_ISLNK(info.st_mode))
            << "the link is left in place";
        // A dangling link must not be followed to create its target.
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
        // O_NONBLOCK lets the read end open without waiting for a writer. With a reader present,
        // the refusal cannot be due to a missing reader.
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

// One stream meets new files, existing ones and what is no regular file in turn: new files are
// created, existing ones replaced (a second name keeps the old bytes), a device is written, a FIFO,
// a link and a folder are refused and left as they are, whatever the stream met before.
TEST(OutputFile, OneStreamCreatesReplacesAndRefusesInAnyOrder) {
    test::TempFolder folder;
    folder.write("old.html", "old content");
    folder.write("linked.html", "old linked");
    ASSERT_EQ(::link((folder / "linked.html").c_str(), (folder / "second_name.html").c_str()), 0);
    ASSERT_EQ(::mkfifo((folder / "fifo.html").c_str(), 0600), 0);
    folder.write("outside.txt", "keep me");
    ASSERT_EQ(::symlink((folder / "outside.txt").c_str(), (folder / "link.html").c_str()), 0);
    folder.make_folder("Details");
    const struct {
        const char* name; // in the folder, or a whole path
        bool opens;
    } sequence[] = {{"a.html", true},     {"fifo.html", false},  {"b.html", true},
                    {"old.html", true},   {"link.html", false},  {"c.html", true},
                    {"Details", false},   {"linked.html", true}, {"/dev/null", true},
                    {"fifo.html", false}, {"a.html", true},      {"link.html", false}};
    OutputFile out;
    for (const auto& step : sequence) {
        SCOPED_TRACE(step.name);
        // Names starting with '/' are whole paths; here that is only /dev/null, a device that is
        // written like a file.
        const bool in_folder = step.name[0] != '/';
        // clear() resets whatever state the previous step left, so each open starts from a good
        // stream.
        out.clear();
        ASSERT_EQ(out.open(in_folder ? folder / step.name : step.name), step.opens);
        if (!step.opens)
            continue;
        out << step.name << "\n";
        ASSERT_TRUE(out.close());
        if (in_folder) {
            // Names met twice, such as a.html, are replaced again and hold only the latest write.
            EXPECT_EQ(folder.read(step.name), std::string(step.name) + "\r\n");
        }
    }
    // After the whole sequence, the second name still holds the old bytes and the link target is
    // unchanged. The link, the FIFO and the folder all still stand as they were.
    EXPECT_EQ(folder.read("second_name.html"), "old linked");
    EXPECT_EQ(folder.read("outside.txt"), "keep me");
    struct stat info {};
    EXPECT_TRUE(::lstat((folder / "link.html").c_str(), &info) == 0 && S_ISLNK(info.st_mode));
    EXPECT_TRUE(::lstat((folder / "fifo.html").c_str(), &info) == 0 && S_ISFIFO(info.st_mode));
    EXPECT_TRUE(::lstat((folder / "Details").c_str(), &info) == 0 && S_ISDIR(info.st_mode));
}

// In a folder of the report tree, what stands at each name is read once from the folder; a name
// changed since is met as it is now: a file gone is created, a file come is replaced (its second
// name keeps the old bytes), and a link, a FIFO or a folder, there then or come since, is refused
// and left as it is.
TEST(OutputFile, InAReportFolderANameChangedSinceTheFolderWasReadIsMetAsItIsNow) {
    reset_program_state();
    test::TempFolder folder;
    folder.write("outside.txt", "keep me");
    const std::string outside = folder / "outside.txt";
    folder.write("root/gone.html", "old");
    folder.write("root/kept.html", "old kept");
    ASSERT_EQ(::link((folder / "root/kept.html").c_str(), (folder / "kept_too.html").c_str()), 0);
    folder.write("root/now_folder.html", "old");
    ASSERT_EQ(::symlink(outside.c_str(), (folder / "root/was_link.html").c_str()), 0);
    ASSERT_EQ(::mkfifo((folder / "root/fifo.html").c_str(), 0600), 0);
    const ReportFolder root = add_report_root(folder / "root");
    OutputFile out;
    // The first output has the folder read.
    ASSERT_TRUE(out.open(output_in(root, "first.html")));
    ASSERT_TRUE(out.close());

    // These changes happen after the first output had the folder read, so they are invisible to
    // that reading.
    ASSERT_EQ(::unlink((folder / "root/gone.html").c_str()), 0);
    folder.write("root/come.html", "old come");
    ASSERT_EQ(::link((folder / "root/come.html").c_str(), (folder / "come_too.html").c_str()), 0);
    ASSERT_EQ(::symlink(outside.c_str(), (folder / "root/link_come.html").c_str()), 0);
    ASSERT_EQ(::unlink((folder / "root/now_folder.html").c_str()), 0);
    folder.make_folder("root/now_folder.html");
    ASSERT_EQ(::unlink((folder / "root/was_link.html").c_str()), 0);
    const struct {
        const char* name;
        bool opens;
    } outputs[] = {{"gone.html", true},       {"kept.html", true},        {"come.html", true},
                   {"link_come.html", false}, {"now_folder.html", false}, {"was_link.html", true},
                   {"fifo.html", false}};
    for (const auto& output : outputs) {
        SCOPED_TRACE(output.name);
        out.clear();
        ASSERT_EQ(out.open(output_in(root, output.name)), output.opens);
        if (!output.opens)
            continue;
        out << output.name << "\n";
        ASSERT_TRUE(out.close());
        EXPECT_EQ(folder.read(std::string("root/") + output.name),
                  std::string(output.name) + "\r\n");
    }
    // Replacing kept.html and come.html gave them new files, so the names linked to the old ones
    // keep their old bytes.
    EXPECT_EQ(folder.read("kept_too.html"), "old kept");
    EXPECT_EQ(folder.read("come_too.html"), "old come");
    EXPECT_EQ(folder.read("outside.txt"), "keep me");
    struct stat info {};
    EXPECT_TRUE(::lstat((folder / "root/link_come.html").c_str(), &info) == 0 &&
                S_ISLNK(info.st_mode));
    EXPECT_TRUE(::lstat((folder / "root/now_folder.html").c_str(), &info) == 0 &&
                S_ISDIR(info.st_mode));
    EXPECT_TRUE(::lstat((folder / "root/fifo.html").c_str(), &info) == 0 && S_ISFIFO(info.st_mode));
    reset_program_state();
}

TEST(OutputFile, ReopensOnTheNextPathAndReportsASecondClose) {
    test::TempFolder folder;
    OutputFile out;
    ASSERT_TRUE(out.open(folder / "a.html"));
    EXPECT_FALSE(out.open(folder / "b.html")); // already open
    // clear() resets the stream after the refused open so that the write of "a" goes through.
    out.clear();
    out << "a";
    ASSERT_TRUE(out.close());
    // The second close finds nothing open and returns false.
    EXPECT_FALSE(out.close());
    ASSERT_TRUE(out.open(folder / "b.html"));
    // A successful open leaves the stream good after the failed second close.
    EXPECT_TRUE(out.good());
    out << "b\n";
    ASSERT_TRUE(out.close());
    // a.html got "a" with no newline, so nothing was translated.
    EXPECT_EQ(folder.read("a.html"), "a");
    EXPECT_EQ(folder.read("b.html"), "b\r\n");
}

TEST(OutputFile, FailedWritesShowInTheStreamAndInClose) {
    OutputFile out;
    // Writes to /dev/full fail because the device has no space, so the failure shows up at the
    // first flush.
    ASSERT_TRUE(out.open("/dev/full"));
    out << "text" << std::endl; // the flush meets the full device
    EXPECT_TRUE(out.bad());
    EXPECT_FALSE(out.close());

    ASSERT_TRUE(out.open("/dev/full"));
    EXPECT_TRUE(out.good());
    // This text is only buffered, so the failure first appears when close() writes it out.
    out << "still buffered";
    EXPECT_FALSE(out.close()); // the final write-out fails
}

TEST(OutputFile, DestroyingAnOpenStreamWritesItOut) {
    test::TempFolder folder;
    {
        OutputFile out(folder / "left_open.txt");
        out << "a\nb";
    }
    // The destructor writes out the buffered text with the same translation.
    EXPECT_EQ(folder.read("left_open.txt"), "a\r\nb");
}

} // namespace
} // namespace qv

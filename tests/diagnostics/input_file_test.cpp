#include "diagnostics/input_file.h"
#include "tests/support/temp_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace qv {
namespace {

std::string rest_of(std::istream& in) {
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Read again from its start, the file is the one first opened, whatever its name leads to by then.
TEST(InputFile, RewindReadsTheSameFileAgainFromItsStart) {
    test::TempFolder folder;
    folder.write("project.tab", "first\nsecond\n");
    InputFile in;
    ASSERT_TRUE(in.open(folder / "project.tab"));
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line, "first");
    folder.write("other.tab", "another file\n");
    ASSERT_EQ(::rename((folder / "other.tab").c_str(), (folder / "project.tab").c_str()), 0);
    EXPECT_EQ(rest_of(in), "second\n");
    ASSERT_TRUE(in.rewind());
    EXPECT_EQ(rest_of(in), "first\nsecond\n");
    EXPECT_TRUE(in.close());
    EXPECT_FALSE(in.rewind());
}

// A descriptor handed over is read from the file's start, wherever its offset stands, and the
// stream owns it from then on.
TEST(InputFile, AnAdoptedDescriptorIsReadFromTheFilesStart) {
    test::TempFolder folder;
    const int written = ::open((folder / "project.tab").c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(written, 0);
    ASSERT_EQ(::write(written, "--BEGIN--\n", 10), 10);
    InputFile in;
    ASSERT_TRUE(in.adopt(written));
    EXPECT_EQ(rest_of(in), "--BEGIN--\n");
    EXPECT_TRUE(in.close());
    EXPECT_EQ(::fcntl(written, F_GETFD), -1);
}

// Only a regular file that can be read is taken; a FIFO fails at once instead of waiting for a
// writer.
TEST(InputFile, OnlyAReadableRegularFileOpens) {
    test::TempFolder folder;
    folder.write("file", "text");
    folder.make_folder("folder");
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    const int write_only = ::open((folder / "file").c_str(), O_WRONLY);
    ASSERT_GE(write_only, 0);
    struct Case {
        const char* name;
        bool opens;
    };
    for (const Case& c : {Case{"file", true}, Case{"folder", false}, Case{"fifo", false},
                          Case{"missing", false}}) {
        SCOPED_TRACE(c.name);
        InputFile in;
        EXPECT_EQ(in.open(folder / c.name), c.opens);
        EXPECT_EQ(in.is_open(), c.opens);
        EXPECT_EQ(!in.fail(), c.opens);
    }
    InputFile in;
    EXPECT_FALSE(in.adopt(write_only));
    EXPECT_FALSE(in.adopt(-1));
    ::close(write_only);
}

} // namespace
} // namespace qv

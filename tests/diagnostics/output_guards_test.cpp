/*
 * These tests check the guards around OutputFile: the open_output_or_die/close_output_or_die pair
 * and the open_output_file/close_output_file pair. On success both pairs write the file and leave
 * error_count unchanged. On failure each guard prints "Can't open file" or "Can't close file". The
 * _or_die pair writes it on the error stream with the path on its own line; the _file pair writes
 * it on standard output after ": ". The guard then counts one more error and exits with status 1.
 * Death tests run each failure in a child process and match its whole visible output, including
 * the fatal notice and the counts line from test support.
 */
#include "diagnostics/output_guards.h"
#include "diagnostics/reporter.h"
#include "tests/support/console_capture.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <string>

namespace qv {
namespace {

using test::counts_text;
using test::fatal_notice;

TEST(OutputGuards, GuardedPairsWriteTheFile) {
    test::TempFolder folder;
    const int errors = error_count;
    OutputFile out;
    open_output_or_die(out, folder / "a.html");
    out << "<p>\n";
    close_output_or_die(out, folder / "a.html");
    // A successful guarded close leaves the stream good.
    EXPECT_TRUE(out.good());
    open_output_file(out, folder / "Summary.xml");
    out << "<x/>\n";
    close_output_file(out, folder / "Summary.xml");
    EXPECT_EQ(folder.read("a.html"), "<p>\r\n");
    EXPECT_EQ(folder.read("Summary.xml"), "<x/>\r\n");
    EXPECT_EQ(error_count, errors);
}

// A guard's failure: its message, one error counted, the fatal exit with status 1.
// `stderr_only` shows only the error stream; otherwise standard output is shown after it.
struct GuardFailure {
    const char* name;
    // The action runs inside the child process, so its exit ends only the child.
    void (*action)(const std::string& path);
    // A C string pointing into strings declared before the table, which outlive the loop.
    const char* path;
    std::string expected; // what the death test sees, the counts line left out
};

// Each helper owns its OutputFile, so any failure happens inside a guard call.
void open_or_die(const std::string& path) {
    OutputFile out;
    open_output_or_die(out, path);
}
void open_file(const std::string& path) {
    OutputFile out;
    open_output_file(out, path);
}
void write_full_close_or_die(const std::string& path) {
    OutputFile out;
    open_output_or_die(out, path);
    out << "<html>\n";
    close_output_or_die(out, path);
}
void write_full_close_file(const std::string& path) {
    OutputFile out;
    open_output_file(out, path);
    out << "<xml/>\n";
    close_output_file(out, path);
}
// The write fails at a flush well before the close; the close itself has nothing left to write.
void flushed_full_close_or_die(const std::string& path) {
    OutputFile out;
    open_output_or_die(out, path);
    out << "<html>" << std::endl;
    close_output_or_die(out, path);
}
void flushed_full_close_file(const std::string& path) {
    OutputFile out;
    open_output_file(out, path);
    out << "<xml/>" << std::endl;
    close_output_file(out, path);
}
// The second close finds nothing open, which the close guard treats as a failure.
void close_twice_or_die(const std::string& path) {
    OutputFile out;
    open_output_or_die(out, path);
    close_output_or_die(out, path);
    close_output_or_die(out, path);
}
void close_twice_file(const std::string& path) {
    OutputFile out;
    open_output_file(out, path);
    close_output_file(out, path);
    close_output_file(out, path);
}

TEST(OutputGuardsDeathTest, EachFailureTakesItsGuardsRoad) {
    test::TempFolder folder;
    // The Details folders are never created, so both open guards fail on this path.
    const std::string missing = folder / "Details/File_1/f1_MainScript.html";
    const std::string page = folder / "page.html";
    const GuardFailure failures[] = {
        {"open on the error stream", open_or_die, missing.c_str(),
         "Can't open file:\n" + missing + "\n" + fatal_notice},
        {"open on standard output", open_file, missing.c_str(),
         "Can't open file: " + missing + "\n" + fatal_notice},
        {"full device, error stream", write_full_close_or_die, "/dev/full",
         "Can't close file:\n/dev/full\n" + fatal_notice},
        {"full device, standard output", write_full_close_file, "/dev/full",
         "Can't close file: /dev/full\n" + fatal_notice},
        {"failed flush, error stream", flushed_full_close_or_die, "/dev/full",
         "Can't close file:\n/dev/full\n" + fatal_notice},
        {"failed flush, standard output", flushed_full_close_file, "/dev/full",
         "Can't close file: /dev/full\n" + fatal_notice},
        {"second close, error stream", close_twice_or_die, page.c_str(),
         "Can't close file:\n" + page + "\n" + fatal_notice},
        {"second close, standard output", close_twice_file, page.c_str(),
         "Can't close file: " + page + "\n" + fatal_notice},
    };
    for (const GuardFailure& failure : failures) {
        SCOPED_TRACE(failure.name);
        // The child's counts line shows one error more than the parent's current count: the error
        // the guard records.
        const std::string expected = failure.expected + counts_text(warning_count, error_count + 1);
        // The child prints the counts at exit, and standard output is routed to the checked
        // stream, so the standard-output messages can be matched too.
        EXPECT_EXIT(
            {
                test::show_counts_at_exit();
                test::route_stdout_to_stderr(false);
                failure.action(failure.path);
            },
            ::testing::ExitedWithCode(1), ::testing::Eq(expected));
    }
}

TEST(OutputGuardsDeathTest, MessagesGoToTheirOwnStreams) {
    // With standard output dropped, only the error-stream guards' messages remain visible.
    const auto only_stderr = [](void (*action)(const std::string&)) {
        // The sink is static, so the buffer std::cout points to stays alive until the child exits.
        static std::ostringstream sink;
        std::cout.rdbuf(sink.rdbuf());
        action("/dev/full");
    };
    EXPECT_EXIT(only_stderr(write_full_close_or_die), ::testing::ExitedWithCode(1),
                ::testing::Eq("Can't close file:\n/dev/full\n"));
    // The _file guard writes only to standard output, so with that dropped nothing remains. No
    // counts line is expected because none is requested here.
    EXPECT_EXIT(only_stderr(write_full_close_file), ::testing::ExitedWithCode(1),
                ::testing::Eq(""));
}

} // namespace
} // namespace qv

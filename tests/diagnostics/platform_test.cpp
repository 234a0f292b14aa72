/*
 * Tests the platform helpers the diagnostics code relies on: joining paths, checking for readable
 * regular files, locking a report folder through an open descriptor, finding and entering the
 * program's folder, the millisecond clock, and English day and month names. Tests that change the
 * current folder hold a CurrentFolderGuard, so later tests start in the folder they began in. The
 * death test runs in a child process and matches the exact error text and exit code of a folder
 * that cannot be entered.
 */
#include "diagnostics/calendar.h"
#include "diagnostics/clock.h"
#include "diagnostics/platform.h"
#include "diagnostics/program_folder.h"
#include "tests/support/console_capture.h"
#include "tests/support/temp_folder.h"

#include <climits>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace qv {
namespace {

TEST(JoinPath, JoinsWithOneSlash) {
    EXPECT_EQ(join_path("/reports", "Objects.xml"), "/reports/Objects.xml");
    // A trailing slash on the folder is not doubled, and an empty folder leaves the name
    // unchanged, so nested joins build a relative path.
    EXPECT_EQ(join_path("/reports/", "Objects.xml"), "/reports/Objects.xml");
    EXPECT_EQ(join_path("", "Objects.xml"), "Objects.xml");
    EXPECT_EQ(join_path(join_path("root", "Details"), "File_1"), "root/Details/File_1");
}

TEST(IsReadableFile, OnlyRegularReadableFiles) {
    test::TempFolder folder;
    folder.write("report.xml", "x");
    folder.make_folder("sub");
    EXPECT_TRUE(is_readable_file(folder / "report.xml"));
    EXPECT_FALSE(is_readable_file(folder / "sub"));
    EXPECT_FALSE(is_readable_file(folder / "absent.xml"));
    EXPECT_FALSE(is_readable_file(""));
    // /dev/null can be opened for reading but is not a regular file, so it is refused just as a
    // folder is.
    EXPECT_FALSE(is_readable_file("/dev/null"));
}

// The lock as the engine takes it: on a descriptor of the folder, kept open for the run.
FolderLock lock_folder_at(const std::string& path) {
    // O_DIRECTORY makes any path that is not a folder fail to open, and that failure is reported
    // as not_possible.
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return FolderLock::not_possible;
    const FolderLock lock = lock_open_folder(fd);
    // Only a held lock keeps its descriptor, which is never closed here, so the lock lasts for the
    // rest of the test process; any other outcome closes the descriptor at once.
    if (lock != FolderLock::held)
        ::close(fd);
    return lock;
}

TEST(LockOpenFolder, TheFirstHoldsTheFolderAndASecondFindsItInUse) {
    test::TempFolder folder;
    folder.make_folder("root");
    folder.write("file.html", "x");
    EXPECT_EQ(lock_folder_at(folder / "root"), FolderLock::held);
    // The first call's descriptor is still open and holding the lock, so a second descriptor on
    // the same folder finds it in use.
    EXPECT_EQ(lock_folder_at(folder / "root"), FolderLock::in_use);
    // The same folder reached through a link is the same folder.
    ASSERT_EQ(::symlink((folder / "root").c_str(), (folder / "link").c_str()), 0);
    EXPECT_EQ(lock_folder_at(folder / "link"), FolderLock::in_use);
    // Nothing is left in the folder.
    EXPECT_TRUE(std::filesystem::is_empty(folder / "root"));
    EXPECT_EQ(lock_folder_at(folder / "absent"), FolderLock::not_possible);
    // An invalid descriptor gives the same outcome as a path that does not open.
    EXPECT_EQ(lock_open_folder(-1), FolderLock::not_possible);
}

TEST(ProgramFolder, FolderPartOfTheProgramPath) {
    // The folder is the text before the last slash; a lone leading slash keeps "/", and a name
    // with no slash gives an empty folder.
    EXPECT_EQ(program_folder_of("/opt/quorvane/quorvane_engine"), "/opt/quorvane");
    EXPECT_EQ(program_folder_of("./quorvane_engine"), ".");
    EXPECT_EQ(program_folder_of("bin/quorvane_engine"), "bin");
    EXPECT_EQ(program_folder_of("/quorvane_engine"), "/");
    EXPECT_EQ(program_folder_of("/a folder with blanks/x"), "/a folder with blanks");
    EXPECT_EQ(program_folder_of("quorvane_engine"), "");
    EXPECT_EQ(program_folder_of(""), "");
}

// Records the current folder on construction and returns to it on destruction, so a test that
// calls set_program_dir does not move later tests; failing to return is reported as a test
// failure.
class CurrentFolderGuard {
  public:
    CurrentFolderGuard() {
        char buffer[PATH_MAX];
        // If getcwd fails, saved_ stays empty and the destructor does not try to go back.
        if (getcwd(buffer, sizeof buffer) != nullptr)
            saved_ = buffer;
    }
    ~CurrentFolderGuard() {
        if (!saved_.empty() && chdir(saved_.c_str()) != 0)
            ADD_FAILURE() << "cannot go back";
    }
    static std::string current() {
        char buffer[PATH_MAX];
        // Returns an empty string when getcwd fails, which never equals a resolved folder path.
        return getcwd(buffer, sizeof buffer) != nullptr ? buffer : "";
    }

  private:
    std::string saved_;
};

TEST(ProgramFolder, MakesTheProgramsFolderCurrent) {
    test::TempFolder folder;
    folder.make_folder("bin");
    CurrentFolderGuard guard;
    set_program_dir((folder / "bin/quorvane_engine").c_str());
    char resolved[PATH_MAX];
    // getcwd reports the folder with its links resolved, so the expected path goes through
    // realpath as well.
    ASSERT_NE(realpath((folder / "bin").c_str(), resolved), nullptr);
    EXPECT_EQ(CurrentFolderGuard::current(), resolved);
}

TEST(ProgramFolder, WithoutASlashTheExecutablesFolderBecomesCurrent) {
    CurrentFolderGuard guard;
    char exe[PATH_MAX];
    // readlink does not add a terminating null, so one byte is left free for it and written after
    // the call.
    const ssize_t length = readlink("/proc/self/exe", exe, sizeof exe - 1);
    ASSERT_GT(length, 0);
    exe[length] = '\0';
    // A program name with no slash, and a null pointer as well, make the running executable's
    // folder current, found here through /proc/self/exe.
    set_program_dir("test_diagnostics");
    EXPECT_EQ(CurrentFolderGuard::current(), program_folder_of(exe));
    set_program_dir(nullptr);
    EXPECT_EQ(CurrentFolderGuard::current(), program_folder_of(exe));
}

TEST(ProgramFolderDeathTest, AFolderThatCannotBeEnteredEndsTheRun) {
    test::TempFolder folder;
    const std::string missing = folder / "gone";
    // The block runs in a child process, so the failed change of folder ends only that child; the
    // child must exit with code 1 and write the folder message followed by test::fatal_notice.
    EXPECT_EXIT(
        {
            test::route_stdout_to_stderr(false);
            set_program_dir((missing + "/quorvane_engine").c_str());
        },
        ::testing::ExitedWithCode(1),
        ::testing::Eq("*** Could not make the program folder current: " + missing + "\n" +
                      test::fatal_notice));
}

TEST(Clock, SteadyMilliseconds) {
    const std::int64_t first = clock_ms();
    // Around a 20 ms sleep, a floor of 15 ms and a ceiling of 10 s leave room for timer slack and
    // slow machines.
    usleep(20'000);
    const std::int64_t second = clock_ms();
    EXPECT_GE(second - first, 15);
    EXPECT_LT(second - first, 10'000);
}

TEST(Calendar, EnglishAbbreviations) {
    const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    for (int d = 0; d < 7; ++d)
        EXPECT_STREQ(weekday_abbreviation(d), days[d]);
    const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int m = 1; m <= 12; ++m)
        EXPECT_STREQ(month_abbreviation(m), months[m - 1]);
    EXPECT_STREQ(month_abbreviation(0), "???");
    EXPECT_STREQ(weekday_abbreviation(7), "???");
}

TEST(Calendar, LocalDateTimeIsInRange) {
    const LocalDateTime now = local_date_time_now();
    // Only loose bounds are checked, since the value depends on when and where the test runs.
    EXPECT_GE(now.year, 2000);
    EXPECT_GE(now.month, 1);
    EXPECT_LE(now.month, 12);
    EXPECT_GE(now.day, 1);
    EXPECT_LE(now.day, 31);
    EXPECT_LE(now.hour, 23);
    EXPECT_LE(now.weekday, 6);
}

} // namespace
} // namespace qv

// The report root is the run's own: an output that is a symbolic link is not written through (the
// output's own open failure names it), a folder of the report tree that is a link ends the run
// before anything is written, a root that another run holds ends this one at once, and the root
// itself is the user's, as written in the project file and through any link.
#include "diagnostics/handed_descriptor.h"
#include "tests/support/console_texts.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv::test {
namespace {

#if defined(QV_ENGINE_EXE) && defined(QV_GENERATE_PROJECT_EXE) && defined(QV_SOURCE_DIR)

namespace fs = std::filesystem;

// Every file and link under `folder` with its bytes (a link: where it points).
std::map<std::string, std::string> snapshot(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        const std::string relative = fs::relative(entry.path(), folder).string();
        if (entry.is_symlink())
            files[relative] = "-> " + fs::read_symlink(entry.path()).string();
        else if (entry.is_regular_file())
            files[relative] = read_file(entry.path().string());
        else
            files[relative] = "folder";
    }
    return files;
}

// The relative paths that differ between two snapshots (changed, gone or new), one a line.
std::string differences(const std::map<std::string, std::string>& before,
                        const std::map<std::string, std::string>& after) {
    std::string listed;
    for (const auto& [path, bytes] : before) {
        const auto found = after.find(path);
        if (found == after.end())
            listed += "gone: " + path + "\n";
        else if (found->second != bytes)
            listed += "changed: " + path + "\n";
    }
    for (const auto& [path, bytes] : after) {
        if (before.count(path) == 0)
            listed += "new: " + path + "\n";
    }
    return listed;
}

// `text` without its lines that hold the run's time, which may differ from run to run.
std::string without_time_lines(const std::string& text) {
    std::string kept;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        const std::string_view line(text.data() + start, end - start);
        if (line.find(" sec.") == std::string_view::npos)
            kept += line;
        start = end;
    }
    return kept;
}

// A report tree as two runs of one project must leave it alike.
std::map<std::string, std::string> report_of(const std::string& root) {
    std::map<std::string, std::string> files = snapshot(root);
    for (auto& [path, bytes] : files)
        bytes = without_time_lines(bytes);
    return files;
}

/// A generated project of 2 files (or `files`) x 3 objects per kind with every output on, in a
/// fresh temporary folder, its report tree laid out with the front end's static files, and the
/// engine next to its project file. "outside" stands beside the project: what a link may point to.
class Project {
  public:
    explicit Project(const char* engine = QV_ENGINE_EXE, int files = 2) {
        const ProgramRun generated =
            run_program(QV_GENERATE_PROJECT_EXE, temp.path(),
                        {"--out", folder(), "--files", std::to_string(files), "--objects", "3",
                         "--xml", "--html"});
        EXPECT_EQ(generated.exit_status, 0) << generated.out << generated.err;
        fs::copy(std::string(QV_SOURCE_DIR) + "/tools/frontend/static", root(),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        fs::create_symlink(engine, folder() + "/quorvane_engine");
        temp.make_folder("outside");
    }
    ProgramRun run(const ChildSettings& settings = {}) const {
        return run_program(folder() + "/quorvane_engine", folder(), settings);
    }
    /// Changes a line of the project file.
    void replace_line(const std::string& line, const std::string& by) const {
        std::string file = read_file(folder() + "/Quorvane_dat.tab");
        const std::size_t at = file.find(line + "\n");
        ASSERT_NE(at, std::string::npos) << line;
        file.replace(at, line.size(), by);
        temp.write("project/Quorvane_dat.tab", file);
    }

    std::string folder() const { return temp / "project"; }
    std::string root() const { return temp / "project/report"; }
    std::string outside() const { return temp / "outside"; }
    TempFolder temp;
};

TEST(ReportRoot, AnOutputThatIsALinkTakesItsOpenFailureRoadAndIsNotFollowed) {
    struct Case {
        const char* output; // under the report root
        bool on_error_stream;
        const char* message; // before the path; "" when the message names no path
        bool target_exists;
    };
    const Case cases[] = {
        {"Index2.html", true, "", true},
        {"Details/File_1/f1_MainScript.html", true, "Can't open file:\n", true},
        {"Details/File_2/Layout/f2_L3_D.html", true, "Can't open file:\n", false},
        {"Details/html/Dashboard_Structure.html", true, "Can't open file:\n", true},
        {"Details/QuorvaneExtras/FatalErrors.html", false, "Can't open file: ", true},
        {"Objects.xml", false, "Can't open file: ", true},
        {"Summary.xml", false, "Can't open file: ", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        const Project project;
        const std::string output = project.root() + "/" + c.output;
        const std::string target = project.outside() + "/victim.html";
        if (c.target_exists)
            project.temp.write("outside/victim.html", "keep me");
        fs::remove(output);
        fs::create_symlink(target, output);

        const ProgramRun ended = project.run();
        EXPECT_EQ(ended.exit_status, 1) << ended.out << ended.err;
        const std::string message =
            *c.message == '\0' ? "Can't open \"Index2.html\" file.\n" : c.message + output + "\n";
        const std::string& stream = c.on_error_stream ? ended.err : ended.out;
        EXPECT_NE(stream.find(message), std::string::npos) << stream;
        EXPECT_TRUE(ends_with(ended.out, fatal_notice)) << ended.out;
        EXPECT_EQ(fs::exists(target), c.target_exists);
        EXPECT_EQ(read_file(target), c.target_exists ? "keep me" : "");
        EXPECT_TRUE(fs::is_symlink(output));
    }
}

TEST(ReportRoot, AFolderOfTheTreeThatIsALinkEndsTheRunBeforeAnythingIsWritten) {
    const char* const folders[] = {
        "Details",        "Details/html",          "Details/QuorvaneExtras",
        "Details/File_1", "Details/File_1/Script", "Details/File_1/Layout",
    };
    for (const char* folder : folders) {
        SCOPED_TRACE(folder);
        const Project project;
        // The folder moves outside, with everything in it, and a link takes its place.
        const std::string in_root = project.root() + "/" + folder;
        const std::string moved = project.outside() + "/moved";
        fs::rename(in_root, moved);
        fs::create_directory_symlink(moved, in_root);
        const auto outside_before = snapshot(project.outside());
        const auto root_before = snapshot(project.root());

        const ProgramRun ended = project.run();
        EXPECT_EQ(ended.exit_status, 1) << ended.out << ended.err;
        EXPECT_EQ(ended.err, "Report folder is a symbolic link:\n" + in_root + "\n");
        EXPECT_TRUE(ends_with(ended.out, "Reading Quorvane \"dat\" file.\n" + fatal_notice))
            << ended.out;
        EXPECT_EQ(differences(outside_before, snapshot(project.outside())), "");
        EXPECT_EQ(differences(root_before, snapshot(project.root())), "");
    }
}

// The root as the project file writes it: trailing slashes, "//", "/./" and links on the way,
// the root's own name included, give the same report as the plain root.
TEST(ReportRoot, TheRootAsTheProjectFileWritesItGivesTheSameReport) {
    const Project project;
    const std::string project_file = read_file(project.folder() + "/Quorvane_dat.tab");
    const std::string root_line = "ReportRoot: " + project.root() + "\n";
    ASSERT_NE(project_file.find(root_line), std::string::npos);
    const std::string fresh_index2 = read_file(project.root() + "/Index2.html");
    const ProgramRun plain = project.run();
    ASSERT_EQ(plain.exit_status, 0) << plain.out << plain.err;
    const auto expected = report_of(project.root());

    fs::create_directory_symlink(project.root(), project.temp / "root_link");
    fs::create_directory_symlink(project.temp / "project", project.temp / "project_link");
    const std::string written[] = {
        project.root() + "/",
        project.root() + "//",
        project.temp / "project/./report/./",
        project.temp.path() + "//project//report",
        project.temp / "root_link",
        project.temp / "root_link/",
        project.temp / "project_link/report",
    };
    for (const std::string& root : written) {
        SCOPED_TRACE(root);
        std::string file = project_file;
        file.replace(file.find(root_line), root_line.size(), "ReportRoot: " + root + "\n");
        project.temp.write("project/Quorvane_dat.tab", file);
        project.temp.write("project/report/Index2.html", fresh_index2);
        const ProgramRun ended = project.run();
        EXPECT_EQ(ended.exit_status, 0) << ended.out << ended.err;
        EXPECT_EQ(ended.err, plain.err);
        EXPECT_EQ(differences(expected, report_of(project.root())), "");
    }
}

// A file's folders are open only while its pages are written: a project of any size runs under a
// low limit of open files, soft and hard alike, at one reading thread and at several, and writes
// the report it writes without a limit.
TEST(ReportRoot, AProjectOfManyFilesRunsUnderALowLimitOfOpenFiles) {
    TempFolder temp;
    const std::string project = temp / "project";
    const ProgramRun generated =
        run_program(QV_GENERATE_PROJECT_EXE, temp.path(),
                    {"--out", project, "--files", "600", "--objects", "1", "--xml", "--html"});
    ASSERT_EQ(generated.exit_status, 0) << generated.out << generated.err;
    const std::string static_files = std::string(QV_SOURCE_DIR) + "/tools/frontend/static";
    fs::copy(static_files, project + "/report",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::create_symlink(QV_ENGINE_EXE, project + "/quorvane_engine");

    std::map<std::string, std::string> expected;
    for (const char* threads : {"8", "1", "8"}) {
        const bool limited = !expected.empty();
        SCOPED_TRACE(std::string(threads) + (limited ? " threads, 128 files" : " threads"));
        fs::copy_file(static_files + "/Index2.html", project + "/report/Index2.html",
                      fs::copy_options::overwrite_existing);
        ChildSettings settings;
        settings.environment = {{"QUORVANE_THREADS", threads}};
        settings.descriptor_limit = limited ? 128 : 0;
        const ProgramRun ended = run_program(project + "/quorvane_engine", project, settings);
        ASSERT_EQ(ended.exit_status, 0) << ended.out << ended.err;
        if (!limited) {
            expected = report_of(project + "/report");
            ASSERT_EQ(expected.count("Details/File_600/Layout/f600_L1_D.html"), 1U);
        } else {
            EXPECT_EQ(differences(expected, report_of(project + "/report")), "");
        }
    }
}

// Where the limit of open files is really reached, the run says so and ends with status 1: for a
// folder and for a page alike, with the limit that holds, the soft one.
TEST(ReportRoot, ALimitOfOpenFilesReachedIsNamed) {
    if (sanitizers_need_descriptors)
        GTEST_SKIP() << "the sanitizers' checks need descriptors beyond the limit";
    struct Case {
        std::uint64_t soft;
        std::uint64_t hard;
        const char* opened; // what could not be opened
    };
    // While the project file is read, the run holds the three standard streams, the project file,
    // the root, the three folders of "Details" and the first file's folder with its four kind
    // folders: 13 descriptors. Under 12 the last kind folder does not open, under 13 the file's
    // first page.
    const Case cases[] = {
        {12, 12, "Can't open report folder:\n"},
        {12, 64, "Can't open report folder:\n"},
        {13, 13, "Can't open file:\n"},
        {13, 64, "Can't open file:\n"},
    };
    const Project project(QV_ENGINE_EXE, 10);
    const std::string fresh_index2 = read_file(project.root() + "/Index2.html");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.soft) + " of " + std::to_string(c.hard) + " files");
        project.temp.write("project/report/Index2.html", fresh_index2);
        ChildSettings settings;
        settings.environment = {{"QUORVANE_THREADS", "1"}};
        settings.descriptor_limit = c.soft;
        settings.descriptor_hard_limit = c.hard;
        const ProgramRun ended = project.run(settings);
        EXPECT_EQ(ended.exit_status, 1) << ended.out << ended.err;
        const std::string limit_line =
            "\nThe limit of open files (" + std::to_string(c.soft) + ") was reached.\n";
        const std::string path = c.opened + project.root() + "/";
        EXPECT_EQ(ended.err.rfind(path, 0), 0U) << ended.err;
        EXPECT_TRUE(ends_with(ended.err, limit_line)) << ended.err;
        EXPECT_EQ(std::count(ended.err.begin(), ended.err.end(), '\n'), 3) << ended.err;
        EXPECT_TRUE(ends_with(ended.out, fatal_notice)) << ended.out;
    }
}

// A root that is not there, also one named through a link to nothing, is no folder of the tree
// that was swapped: the run ends at its first page, which cannot be opened.
TEST(ReportRoot, ARootThatIsNotThereEndsTheRunAtItsFirstPage) {
    const Project project;
    fs::rename(project.root(), project.temp / "project/moved");
    for (const bool link : {false, true}) {
        SCOPED_TRACE(link ? "a link to nothing" : "no folder");
        if (link)
            fs::create_directory_symlink(project.temp / "none", project.root());
        const ProgramRun ended = project.run();
        EXPECT_EQ(ended.exit_status, 1) << ended.out << ended.err;
        EXPECT_EQ(ended.err,
                  "Can't open file:\n" + project.root() + "/Details/File_1/f1_MainScript.html\n");
        EXPECT_FALSE(fs::exists(project.temp / "none"));
    }
}

#if defined(QV_OPEN_FOLDERS_ENGINE_EXE)

// While the reports are read, the run holds the root and the three folders of "Details" open,
// and no folder of a file: those are opened again for the file's pages.
TEST(ReportRoot, TheReadingHoldsNoFolderOfAFile) {
    const Project project(QV_OPEN_FOLDERS_ENGINE_EXE);
    // The first report missing ends the run as the reading starts.
    const std::string project_file = read_file(project.folder() + "/Quorvane_dat.tab");
    const std::size_t listed = project_file.find("--XMLINPUT--\n") + 13;
    const std::string first = project_file.substr(listed, project_file.find('\n', listed) - listed);
    fs::remove(project.temp / ("project/reports/" + first));
    for (const char* threads : {"1", "4"}) {
        SCOPED_TRACE(std::string(threads) + " threads");
        ChildSettings settings;
        settings.environment = {{"QUORVANE_THREADS", threads}};
        const ProgramRun ended = project.run(settings);
        EXPECT_EQ(ended.exit_status, 1) << ended.out << ended.err;
        const std::string root = fs::canonical(project.root()).string();
        const std::string listing = "Open folders:\n" + root + "\n" + root + "/Details\n" + root +
                                    "/Details/QuorvaneExtras\n" + root + "/Details/html\n";
        EXPECT_NE(ended.err.find("*** Error 800: "), std::string::npos) << ended.err;
        EXPECT_TRUE(ends_with(ended.err, listing)) << ended.err;
    }
}

#endif

#if defined(QV_FOLDER_SWAPPING_ENGINE_EXE)

// The folders under `from` (not the files), made again under `to`: a link's target laid out like
// the folder it stands for, so that a page opened by its whole path would find its folder there.
void copy_folders(const std::string& from, const std::string& to) {
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(from)) {
        if (entry.is_directory() && !entry.is_symlink())
            fs::create_directories(to + "/" + fs::relative(entry.path(), from).string());
    }
}

// The folders are checked once, then pages are written for a long time: a folder swapped for a
// link in between must not take them elsewhere, and the run must not end as if complete, also
// where it writes nothing but one XML document.
TEST(ReportRoot, AFolderSwappedForALinkAfterItsCheckTakesNoPageAndEndsTheRun) {
    struct Case {
        const char* folder; // under the report root; "" for the root itself
        const char* swap;   // "remove" (an empty folder) or "move" (aside, within its parent)
        bool link;          // a link to "outside" takes its place, else a new empty folder
        bool one_document;  // only "Objects.xml" is switched on
    };
    const Case cases[] = {
        {"Details/File_1/Script", "remove", true, false},
        {"Details/File_1/Script", "move", true, false},
        {"Details/File_1", "move", true, false},
        {"Details/File_1", "move", false, false},
        {"Details/QuorvaneExtras", "move", true, false},
        {"Details", "move", true, false},
        {"", "move", true, false},
        {"", "move", false, false},
        {"", "move", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.folder) + ", " + c.swap + (c.link ? ", link" : ", folder") +
                     (c.one_document ? ", Objects.xml only" : ""));
        const Project project(QV_FOLDER_SWAPPING_ENGINE_EXE);
        const std::string swapped =
            *c.folder == '\0' ? project.root() : project.root() + "/" + c.folder;
        copy_folders(swapped, project.outside());
        project.temp.write("outside/victim.html", "keep me");
        if (c.one_document) {
            project.replace_line("HTML_RPT: yes", "HTML_RPT: no");
            project.replace_line("XML_SUMM: yes", "XML_SUMM: no");
        }
        const auto outside_before = snapshot(project.outside());

        ChildSettings settings;
        settings.environment = {{"QV_SWAP_FOLDER", c.folder},
                                {"QV_SWAP", c.swap},
                                {"QV_SWAP_LINK_TO", c.link ? project.outside() : std::string()}};
        const ProgramRun ended = project.run(settings);
        EXPECT_EQ(ended.exit_status, 1) << ended.out << ended.err;
        EXPECT_EQ(ended.err, (c.link ? "Report folder is a symbolic link:\n"
                                     : "Report folder was replaced during the run:\n") +
                                 swapped + "\n");
        EXPECT_EQ(ended.out.find("Report complete."), std::string::npos) << ended.out;
        EXPECT_TRUE(ends_with(ended.out, fatal_notice)) << ended.out;
        EXPECT_EQ(differences(outside_before, snapshot(project.outside())), "");
    }
}

// A folder opened before that is still there but can no longer be opened (its rights taken away)
// is named as a folder that cannot be opened, not as one replaced.
TEST(ReportRoot, AFolderThatCanNoLongerBeOpenedIsNamedSo) {
    for (const char* folder : {"Details/File_1/Script", "Details/File_1/Layout"}) {
        SCOPED_TRACE(folder);
        const Project project(QV_FOLDER_SWAPPING_ENGINE_EXE);
        ChildSettings settings;
        settings.environment = {{"QV_SWAP_FOLDER", folder}, {"QV_SWAP", "lock"}};
        settings.rights_apply = true;
        const ProgramRun ended = project.run(settings);
        fs::permissions(project.root() + "/" + folder, fs::perms::owner_all);
        EXPECT_EQ(ended.exit_status, 1) << ended.out << ended.err;
        EXPECT_EQ(ended.err, "Can't open report folder:\n" + project.root() + "/" + folder + "\n");
        EXPECT_EQ(ended.out.find("Report complete."), std::string::npos) << ended.out;
        EXPECT_TRUE(ends_with(ended.out, fatal_notice)) << ended.out;
    }
}

#endif

// What a first engine holds for its whole run: the lock on the root folder itself.
class HeldFolder {
  public:
    explicit HeldFolder(const std::string& folder)
        : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY)) {}
    ~HeldFolder() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    HeldFolder(const HeldFolder&) = delete;
    HeldFolder& operator=(const HeldFolder&) = delete;
    bool lock() const { return fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0; }
    int descriptor() const { return fd_; }

  private:
    int fd_;
};

TEST(ReportRoot, ASecondRunOnAHeldRootEndsAtOnceAndLeavesTheFirstRunsOutputsAlone) {
    const Project project;
    const std::string root = project.root();
    // A first run's complete report.
    const ProgramRun first = project.run();
    ASSERT_EQ(first.exit_status, 0) << first.out << first.err;
    // A page the first run is still writing: the second run writes pages of the same bytes, so
    // this one shows whether it wrote any at all.
    project.temp.write("project/report/Details/File_1/f1_MainScript.html", "being written");
    const auto report = snapshot(root);

    // The root named by its own path, and through a link to it.
    const std::string root_link = project.temp / "root_link";
    fs::create_directory_symlink(root, root_link);
    const std::string project_file = read_file(project.folder() + "/Quorvane_dat.tab");
    const std::string root_line = "ReportRoot: " + root + "\n";
    ASSERT_NE(project_file.find(root_line), std::string::npos);
    std::string through_link = project_file;
    through_link.replace(through_link.find(root_line), root_line.size(),
                         "ReportRoot: " + root_link + "\n");

    // The root named through a link is the same root, held by the first run.
    for (const std::string& named_root : {root, root_link}) {
        SCOPED_TRACE(named_root);
        project.temp.write("project/Quorvane_dat.tab",
                           named_root == root ? project_file : through_link);
        const HeldFolder held(root);
        ASSERT_TRUE(held.lock());
        const ProgramRun second = project.run();
        EXPECT_EQ(second.exit_status, 1) << second.out << second.err;
        EXPECT_EQ(second.err, "Report root is in use by another run:\n" + named_root + "\n");
        EXPECT_TRUE(ends_with(second.out, "Reading Quorvane \"dat\" file.\n" + fatal_notice))
            << second.out;
        EXPECT_EQ(differences(report, snapshot(root)), "");
    }
    // Once the first run has ended, the root is free again, and no lock file is left in it.
    project.temp.write("project/Quorvane_dat.tab", project_file);
    fs::copy_file(std::string(QV_SOURCE_DIR) + "/tools/frontend/static/Index2.html",
                  root + "/Index2.html", fs::copy_options::overwrite_existing);
    const ProgramRun again = project.run();
    EXPECT_EQ(again.exit_status, 0) << again.out << again.err;
    for (const std::string& line : {std::string("gone: "), std::string("new: ")})
        EXPECT_EQ(differences(report, snapshot(root)).find(line), std::string::npos);
}

// The program that starts the engine may hold the root's lock and hand its descriptor over: the
// engine then runs under that lock. A descriptor handed over that is not the folder the project
// file's root leads to ends the run before anything is written: the root the starter laid out is
// another folder than the one the run would write into.
TEST(ReportRoot, ARootHandedOverMustBeTheProjectFilesRoot) {
    const Project project;
    const std::string fresh_index2 = read_file(project.root() + "/Index2.html");
    const HeldFolder held(project.root());
    ASSERT_TRUE(held.lock());
    const HeldFolder other(project.outside());
    ASSERT_GE(other.descriptor(), 0);
    struct Case {
        std::string value; // of QUORVANE_ROOT_FD
        bool runs;
    };
    const Case cases[] = {
        {std::to_string(held.descriptor()), true},
        {std::to_string(other.descriptor()), false},
        {"1", false},
        {"", false},
        {std::to_string(held.descriptor()) + "x", false},
        {"4096", false},
        {"99999999999", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("QUORVANE_ROOT_FD=" + c.value);
        project.temp.write("project/report/Index2.html", fresh_index2);
        const auto before = snapshot(project.root());
        ChildSettings settings;
        settings.environment = {{root_lock_variable, c.value}};
        settings.handed_descriptors = {held.descriptor(), other.descriptor()};
        const ProgramRun ended = project.run(settings);
        EXPECT_EQ(ended.exit_status, c.runs ? 0 : 1) << ended.out << ended.err;
        if (c.runs)
            continue;
        EXPECT_EQ(ended.err, "Report root is not the folder handed over to the run:\n" +
                                 project.root() + "\n");
        EXPECT_TRUE(ends_with(ended.out, "Reading Quorvane \"dat\" file.\n" + fatal_notice))
            << ended.out;
        EXPECT_EQ(differences(before, snapshot(project.root())), "");
    }
}

// Folders of two file systems may have the same inode number (/proc and /sys both have 1): a
// descriptor handed over is the project file's root only when its device is the same too.
TEST(ReportRoot, AFolderOfAnotherFileSystemWithTheRootsInodeIsNotTheRoot) {
    struct stat proc {};
    struct stat sys {};
    if (::stat("/proc", &proc) != 0 || ::stat("/sys", &sys) != 0 || proc.st_ino != sys.st_ino ||
        proc.st_dev == sys.st_dev)
        GTEST_SKIP() << "/proc and /sys do not share an inode number here";
    const Project project;
    project.replace_line("ReportRoot: " + project.root(), "ReportRoot: /proc");
    const HeldFolder handed("/sys");
    ASSERT_GE(handed.descriptor(), 0);
    ChildSettings settings;
    settings.environment = {{root_lock_variable, std::to_string(handed.descriptor())}};
    settings.handed_descriptors = {handed.descriptor()};
    const ProgramRun ended = project.run(settings);
    EXPECT_EQ(ended.exit_status, 1) << ended.out << ended.err;
    EXPECT_EQ(ended.err, "Report root is not the folder handed over to the run:\n/proc\n");
}

// The root swapped for a link to another report root of the user's once the starter has handed
// over the root it laid out: the other report is left as it is, and so is the handed root.
TEST(ReportRoot, ARootSwappedForALinkToAnotherReportBeforeTheRunTakesNeither) {
    const Project project;
    const ProgramRun first = project.run();
    ASSERT_EQ(first.exit_status, 0) << first.out << first.err;
    fs::copy(project.root(), project.outside() + "/other_report", fs::copy_options::recursive);
    project.temp.write("outside/other_report/Details/File_1/f1_MainScript.html", "another report");
    const HeldFolder held(project.root());
    ASSERT_TRUE(held.lock());
    fs::rename(project.root(), project.temp / "project/laid_out");
    for (const bool link : {true, false}) {
        SCOPED_TRACE(link ? "a link to another report root" : "a link to nothing");
        fs::create_directory_symlink(link ? project.outside() + "/other_report"
                                          : project.outside() + "/none",
                                     project.root());
        const auto other_before = snapshot(project.outside());
        const auto laid_out_before = snapshot(project.temp / "project/laid_out");
        ChildSettings settings;
        settings.environment = {{root_lock_variable, std::to_string(held.descriptor())}};
        settings.handed_descriptors = {held.descriptor()};
        const ProgramRun ended = project.run(settings);
        EXPECT_EQ(ended.exit_status, 1) << ended.out << ended.err;
        EXPECT_EQ(ended.err, "Report root is not the folder handed over to the run:\n" +
                                 project.root() + "\n");
        EXPECT_EQ(differences(other_before, snapshot(project.outside())), "");
        EXPECT_EQ(differences(laid_out_before, snapshot(project.temp / "project/laid_out")), "");
        fs::remove(project.root());
    }
}

#endif

} // namespace
} // namespace qv::test

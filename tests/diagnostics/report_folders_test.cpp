// The folders of the report tree: the root is opened by its path as the user wrote it, every other
// folder relative to its open parent without following a link, outputs relative to their folder,
// a file's folders only while they are used, and a folder opened again or checked at the end must
// be the folder first opened.
#include "diagnostics/output_file.h"
#include "diagnostics/platform.h"
#include "diagnostics/program_state.h"
#include "diagnostics/report_folders.h"
#include "tests/support/temp_folder.h"

#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qv {
namespace {

namespace fs = std::filesystem;
using ::testing::ExitedWithCode;

// Every test starts and ends with no tree.
class ReportFolders : public ::testing::Test {
  protected:
    ReportFolders() { reset_program_state(); }
    ~ReportFolders() override { reset_program_state(); }

    // Writes "page" as `name` in `folder`; false when the output does not open.
    static bool write_page(ReportFolder folder, const std::string& name) {
        return write_page(output_in(folder, name));
    }
    static bool write_page(const OutputPath& output) {
        OutputFile out;
        if (!out.open(output))
            return false;
        out << "page";
        return out.close();
    }

    static std::size_t open_descriptors() {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator{}));
    }
};

TEST_F(ReportFolders, AFolderBelowTheRootIsOpenedOnlyWhenItsNameIsNoLink) {
    test::TempFolder folder;
    folder.write("file.html", "x");
    folder.make_folder("Details");
    fs::create_symlink(folder / "file.html", folder / "to_file");
    fs::create_directory_symlink(folder / "Details", folder / "to_folder");
    fs::create_symlink(folder / "absent", folder / "dangling");
    struct Case {
        const char* name;
        FolderOpen outcome;
    };
    const Case cases[] = {
        {"Details", FolderOpen::opened},        {"to_folder", FolderOpen::symbolic_link},
        {"to_file", FolderOpen::symbolic_link}, {"dangling", FolderOpen::symbolic_link},
        {"absent", FolderOpen::not_opened},     {"file.html", FolderOpen::not_opened},
    };
    const ReportFolder root = add_report_root(folder.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ReportFolder added = add_report_folder(root, c.name, FolderStay::whole_run);
        EXPECT_EQ(open_report_folder(added), c.outcome);
        EXPECT_EQ(report_folder_descriptor(added) >= 0, c.outcome == FolderOpen::opened);
        EXPECT_EQ(report_folder_path(added), folder / c.name);
        // A folder that could not be opened is not tried again, nor are its outputs opened; an
        // output in a link ends the run naming it.
        EXPECT_EQ(open_report_folder(added), c.outcome);
        if (c.outcome == FolderOpen::symbolic_link) {
            EXPECT_EXIT(write_page(added, "page.html"), ExitedWithCode(1),
                        "Report folder is a symbolic link:\n" + folder / c.name + "\n");
        } else {
            EXPECT_EQ(write_page(added, "page.html"), c.outcome == FolderOpen::opened);
        }
    }
    EXPECT_EQ(folder.read("Details/page.html"), "page");
    EXPECT_EQ(folder.read("file.html"), "x");
    EXPECT_FALSE(folder.exists("absent"));
}

// The root is the user's: written with trailing slashes, "//" or "/./", or named through links
// (its last name included), it is the same folder, and messages show it as written.
TEST_F(ReportFolders, TheRootIsOpenedAsWrittenThroughAnyLink) {
    test::TempFolder folder;
    folder.make_folder("report/Details");
    fs::create_directory_symlink(folder / "report", folder / "link");
    fs::create_directory_symlink(folder / "link", folder / "link_to_link");
    const std::string written[] = {
        folder / "report",        folder / "report/",         folder / "report//",
        folder / "./report/./",   folder.path() + "//report", folder / "link",
        folder / "link_to_link/",
    };
    for (const std::string& root_path : written) {
        SCOPED_TRACE(root_path);
        const ReportFolder root = add_report_root(root_path);
        const ReportFolder details = add_report_folder(root, "Details", FolderStay::whole_run);
        EXPECT_EQ(open_report_folder(root), FolderOpen::opened);
        EXPECT_EQ(open_report_folder(details), FolderOpen::opened);
        const OutputPath page = output_in(details, "page.html");
        EXPECT_EQ(page.path, join_path(join_path(root_path, "Details"), "page.html"));
        EXPECT_STREQ(page.name(), "page.html");
        ASSERT_TRUE(write_page(page));
        ASSERT_TRUE(write_page(root, "Index2.html"));
        EXPECT_EQ(folder.read("report/Details/page.html"), "page");
        EXPECT_EQ(folder.read("report/Index2.html"), "page");
        EXPECT_EQ(first_replaced_report_folder().change, FolderChange::none);
        fs::remove(folder / "report/Details/page.html");
        fs::remove(folder / "report/Index2.html");
    }
}

TEST_F(ReportFolders, OutputsOpenInTheirFolderOnlyOnceARootIsAdded) {
    test::TempFolder folder;
    folder.make_folder("root/Details");
    folder.make_folder("root/Other");
    // No tree: outputs open by their path.
    EXPECT_TRUE(write_page(OutputPath(no_report_folder, folder / "root/Other/before.html")));

    const ReportFolder root = add_report_root(folder / "root");
    const ReportFolder details = add_report_folder(root, "Details", FolderStay::whole_run);
    const ReportFolder missing = add_report_folder(root, "Missing", FolderStay::whole_run);
    ASSERT_EQ(open_report_folder(root), FolderOpen::opened);
    EXPECT_TRUE(write_page(root, "Summary.xml"));
    // A folder is opened when an output needs it.
    EXPECT_TRUE(write_page(details, "page.html"));
    EXPECT_EQ(folder.read("root/Details/page.html"), "page");
    // An output that names no folder, or whose folder cannot be opened, takes no page.
    OutputFile by_path;
    EXPECT_FALSE(by_path.open(folder / "root/Other/after.html"));
    EXPECT_FALSE(write_page(OutputPath(no_report_folder, folder / "root/Other/after.html")));
    EXPECT_FALSE(write_page(missing, "page.html"));
    EXPECT_FALSE(folder.exists("root/Other/after.html"));
    EXPECT_EQ(first_replaced_report_folder().change, FolderChange::none);
}

// A folder whose parent is not open is never opened, by its path or otherwise: a parent missing
// at first and put in place as a link later takes nothing, at any depth.
TEST_F(ReportFolders, AFolderBelowOneNotOpenIsNotOpenedEvenWhenALinkTakesItsPlace) {
    test::TempFolder folder;
    folder.make_folder("root");
    folder.make_folder("outside/File_1/Script");
    const ReportFolder root = add_report_root(folder / "root");
    const ReportFolder details = add_report_folder(root, "Details", FolderStay::whole_run);
    const ReportFolder file = add_report_folder(details, "File_1", FolderStay::while_used);
    const ReportFolder script = add_report_folder(file, "Script", FolderStay::while_used);
    ASSERT_EQ(open_report_folder(root), FolderOpen::opened);
    EXPECT_EQ(open_report_folder(details), FolderOpen::not_opened);

    fs::create_directory_symlink(folder / "outside", folder / "root/Details");
    EXPECT_EQ(open_report_folder(details), FolderOpen::not_opened);
    EXPECT_EQ(open_report_folder(file), FolderOpen::not_opened);
    EXPECT_EQ(open_report_folder(script), FolderOpen::not_opened);
    EXPECT_EQ(report_folder_descriptor(script), -1);
    EXPECT_FALSE(write_page(script, "f1_S1.html"));
    EXPECT_FALSE(write_page(file, "f1_MainScript.html"));
    EXPECT_TRUE(fs::is_empty(folder / "outside/File_1/Script"));
    EXPECT_FALSE(folder.exists("outside/File_1/f1_MainScript.html"));
}

// A file's folders are open while its pages are written: a project of any size keeps a few open.
TEST_F(ReportFolders, AFilesFoldersCloseWhenAnotherFilesFoldersOpen) {
    test::TempFolder folder;
    constexpr int files = 300;
    for (int n = 1; n <= files; ++n)
        folder.make_folder("root/Details/File_" + std::to_string(n) + "/Script");
    const std::size_t before = open_descriptors();
    const ReportFolder root = add_report_root(folder / "root");
    const ReportFolder details = add_report_folder(root, "Details", FolderStay::whole_run);
    std::vector<ReportFolder> file_folders;
    std::vector<ReportFolder> script_folders;
    for (int n = 1; n <= files; ++n) {
        file_folders.push_back(
            add_report_folder(details, "File_" + std::to_string(n), FolderStay::while_used));
        script_folders.push_back(
            add_report_folder(file_folders.back(), "Script", FolderStay::while_used));
    }
    // Every file's pages, twice over (framesets, then details), as a run writes them.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < files; ++i) {
            ASSERT_TRUE(write_page(file_folders[i], "f_Main.html"));
            ASSERT_TRUE(write_page(script_folders[i], "f_S1.html"));
            EXPECT_LE(open_descriptors(), before + 4);
        }
    }
    EXPECT_EQ(report_folder_descriptor(file_folders[0]), -1);
    EXPECT_EQ(report_folder_descriptor(script_folders[0]), -1);
    EXPECT_GE(report_folder_descriptor(script_folders[files - 1]), 0);
    EXPECT_EQ(folder.read("root/Details/File_1/Script/f_S1.html"), "page");
    EXPECT_EQ(first_replaced_report_folder().change, FolderChange::none);
    EXPECT_LE(open_descriptors(), before + 4);
}

// Each swap happens while the folders are open, before the page is written: the page never
// reaches the folder the new link points to, and the final check finds the swap, parent before
// child.
TEST_F(ReportFolders, AnOpenFolderSwappedSendsNoOutputElsewhere) {
    enum class Swap { removed_for_link, moved_aside_for_link, moved_aside_for_folder };
    struct Case {
        const char* name;
        const char* swapped; // under root; "" for the root itself
        Swap swap;
        const char* page_in_moved; // where the page went in the folder moved aside; "": nowhere
        FolderChange change;
    };
    const Case cases[] = {
        {"kind folder removed, link in its place", "Details/Script", Swap::removed_for_link, "",
         FolderChange::symbolic_link},
        {"kind folder moved aside, link in its place", "Details/Script", Swap::moved_aside_for_link,
         "f1_S1.html", FolderChange::symbolic_link},
        {"parent moved aside, link in its place", "Details", Swap::moved_aside_for_link,
         "Script/f1_S1.html", FolderChange::symbolic_link},
        {"kind folder moved aside, new folder in its place", "Details/Script",
         Swap::moved_aside_for_folder, "f1_S1.html", FolderChange::replaced},
        {"root moved aside, link in its place", "", Swap::moved_aside_for_link,
         "Details/Script/f1_S1.html", FolderChange::symbolic_link},
        {"root moved aside, new folder in its place", "", Swap::moved_aside_for_folder,
         "Details/Script/f1_S1.html", FolderChange::replaced},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder folder;
        folder.make_folder("root/Details/Script");
        folder.make_folder("outside/Script");
        const ReportFolder root = add_report_root(folder / "root");
        const ReportFolder details = add_report_folder(root, "Details", FolderStay::whole_run);
        const ReportFolder script = add_report_folder(details, "Script", FolderStay::whole_run);
        ASSERT_EQ(open_report_folder(script), FolderOpen::opened);

        const std::string swapped =
            *c.swapped == '\0' ? folder / "root" : folder / (std::string("root/") + c.swapped);
        if (c.swap == Swap::removed_for_link)
            fs::remove(swapped);
        else
            fs::rename(swapped, swapped + ".moved");
        if (c.swap == Swap::moved_aside_for_folder)
            fs::create_directories(swapped);
        else
            fs::create_directory_symlink(folder / "outside", swapped);

        const bool written = *c.page_in_moved != '\0';
        EXPECT_EQ(write_page(script, "f1_S1.html"), written);
        EXPECT_TRUE(fs::is_empty(folder / "outside/Script"));
        EXPECT_FALSE(folder.exists("outside/f1_S1.html"));
        if (written) {
            EXPECT_EQ(test::read_file(swapped + ".moved/" + c.page_in_moved), "page");
        }
        const ReplacedFolder found = first_replaced_report_folder();
        EXPECT_EQ(found.change, c.change);
        EXPECT_EQ(found.path, swapped);
    }
}

// A file's folder is closed once the next file's pages begin; opened again, it must be the same
// folder, else the run ends at once naming it. The final check finds the swap as well.
TEST_F(ReportFolders, AClosedFolderOpenedAgainMustBeTheFolderFirstOpened) {
    enum class Swap { moved_aside_for_link, moved_aside_for_folder, moved_away };
    struct Case {
        const char* name;
        Swap swap;
        FolderChange change;
        const char* message;
    };
    const Case cases[] = {
        {"link in its place", Swap::moved_aside_for_link, FolderChange::symbolic_link,
         "Report folder is a symbolic link:\n"},
        {"new folder in its place", Swap::moved_aside_for_folder, FolderChange::replaced,
         "Report folder was replaced during the run:\n"},
        {"nothing in its place", Swap::moved_away, FolderChange::replaced,
         "Report folder was replaced during the run:\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder folder;
        folder.make_folder("root/Details/File_1/Script");
        folder.make_folder("root/Details/File_2/Script");
        folder.make_folder("outside/Script");
        const ReportFolder root = add_report_root(folder / "root");
        const ReportFolder details = add_report_folder(root, "Details", FolderStay::whole_run);
        const ReportFolder file_1 = add_report_folder(details, "File_1", FolderStay::while_used);
        const ReportFolder script_1 = add_report_folder(file_1, "Script", FolderStay::while_used);
        const ReportFolder file_2 = add_report_folder(details, "File_2", FolderStay::while_used);
        ASSERT_EQ(open_report_folder(script_1), FolderOpen::opened);
        ASSERT_EQ(open_report_folder(file_2), FolderOpen::opened);
        ASSERT_EQ(report_folder_descriptor(file_1), -1);

        const std::string swapped = folder / "root/Details/File_1";
        fs::rename(swapped, folder / "File_1.moved");
        if (c.swap == Swap::moved_aside_for_folder)
            fs::create_directories(swapped + "/Script");
        if (c.swap == Swap::moved_aside_for_link)
            fs::create_directory_symlink(folder / "outside", swapped);

        const ReplacedFolder found = first_replaced_report_folder();
        EXPECT_EQ(found.change, c.change);
        EXPECT_EQ(found.path, swapped);
        EXPECT_EXIT(write_page(script_1, "f1_S1.html"), ExitedWithCode(1),
                    std::string(c.message) + swapped + "\n");
        EXPECT_TRUE(fs::is_empty(folder / "outside/Script"));
        EXPECT_FALSE(folder.exists("root/Details/File_1/Script/f1_S1.html"));
    }
}

// The root is resolved once, when it is opened: a link the user named it by may change later
// without changing the run's root.
TEST_F(ReportFolders, TheRootNamedThroughALinkStaysTheFolderItLedTo) {
    test::TempFolder folder;
    folder.make_folder("report/Details");
    folder.make_folder("other/Details");
    fs::create_directory_symlink(folder / "report", folder / "link");
    const ReportFolder root = add_report_root(folder / "link");
    const ReportFolder details = add_report_folder(root, "Details", FolderStay::whole_run);
    ASSERT_EQ(open_report_folder(details), FolderOpen::opened);

    fs::remove(folder / "link");
    fs::create_directory_symlink(folder / "other", folder / "link");
    EXPECT_TRUE(write_page(details, "page.html"));
    EXPECT_EQ(folder.read("report/Details/page.html"), "page");
    EXPECT_FALSE(folder.exists("other/Details/page.html"));
    EXPECT_EQ(first_replaced_report_folder().change, FolderChange::none);

    // The folder it led to is the run's root: moved away, it is found.
    fs::rename(folder / "report", folder / "report.moved");
    const ReplacedFolder found = first_replaced_report_folder();
    EXPECT_EQ(found.change, FolderChange::replaced);
    EXPECT_EQ(found.path, folder / "link");
}

TEST(DescriptorLimit, TheLineNamesTheLimit) {
    EXPECT_TRUE(is_descriptor_limit(EMFILE));
    EXPECT_TRUE(is_descriptor_limit(ENFILE));
    EXPECT_FALSE(is_descriptor_limit(ENOENT));
    EXPECT_FALSE(is_descriptor_limit(0));
    EXPECT_EQ(descriptor_limit_line(ENFILE), "The system's limit of open files was reached.");
    EXPECT_NE(descriptor_limit_line(EMFILE).find("The limit of open files"), std::string::npos);
}

} // namespace
} // namespace qv

// Held report folders: a folder is opened once without following a link, outputs go through its
// descriptor, and a folder swapped afterwards never sends an output elsewhere.
#include "diagnostics/output_file.h"
#include "diagnostics/program_state.h"
#include "diagnostics/report_folders.h"
#include "tests/support/temp_folder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace qv {
namespace {

namespace fs = std::filesystem;

// Every test starts and ends with no folder held.
class ReportFolders : public ::testing::Test {
  protected:
    ReportFolders() { reset_program_state(); }
    ~ReportFolders() override { reset_program_state(); }

    // Writes "page" into `path`; false when the output does not open.
    static bool write_page(const std::string& path) {
        OutputFile out;
        if (!out.open(path))
            return false;
        out << "page";
        return out.close();
    }
};

TEST_F(ReportFolders, AFolderIsHeldOnlyWhenItsNameIsNoLink) {
    test::TempFolder folder;
    folder.write("file.html", "x");
    folder.make_folder("Details");
    fs::create_symlink(folder / "file.html", folder / "to_file");
    fs::create_directory_symlink(folder / "Details", folder / "to_folder");
    fs::create_symlink(folder / "absent", folder / "dangling");
    struct Case {
        std::string path;
        FolderHold hold;
    };
    const Case cases[] = {
        {folder / "Details", FolderHold::held},
        {folder / "Details/", FolderHold::held},
        {folder / "to_folder", FolderHold::symbolic_link},
        // A trailing "/" is no part of the name: it does not make the link followed.
        {folder / "to_folder/", FolderHold::symbolic_link},
        {folder / "to_file", FolderHold::symbolic_link},
        {folder / "dangling", FolderHold::symbolic_link},
        {folder / "absent", FolderHold::not_opened},
        {folder / "file.html", FolderHold::not_opened},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(hold_report_folder(c.path), c.hold);
        EXPECT_EQ(report_folder_descriptor(c.path) >= 0, c.hold == FolderHold::held);
    }
}

TEST_F(ReportFolders, OutputsOpenInTheirHeldFolderOnlyOnceAnyIsHeld) {
    test::TempFolder folder;
    folder.make_folder("root/Details");
    folder.make_folder("root/Other");
    // Nothing held: outputs open by their path.
    EXPECT_TRUE(write_page(folder / "root/Other/before.html"));

    ASSERT_EQ(hold_report_folder(folder / "root"), FolderHold::held);
    ASSERT_EQ(hold_report_folder(folder / "root/Details"), FolderHold::held);
    ASSERT_EQ(hold_report_folder(folder / "root/Missing"), FolderHold::not_opened);
    EXPECT_TRUE(write_page(folder / "root/Summary.xml"));
    EXPECT_TRUE(write_page(folder / "root/Details/page.html"));
    EXPECT_EQ(folder.read("root/Details/page.html"), "page");
    // A folder that is not held, or could not be held, takes no output.
    EXPECT_FALSE(write_page(folder / "root/Other/after.html"));
    EXPECT_FALSE(write_page(folder / "root/Missing/page.html"));
    EXPECT_FALSE(folder.exists("root/Other/after.html"));
    EXPECT_EQ(first_replaced_report_folder().change, FolderChange::none);
}

// Each swap happens after the folders were held, before the page is written: the page never
// reaches the folder the new link points to, and the swap is found, parent before child.
TEST_F(ReportFolders, AFolderSwappedAfterItWasHeldSendsNoOutputElsewhere) {
    enum class Swap { removed_for_link, moved_aside_for_link, moved_aside_for_folder };
    struct Case {
        const char* name;
        const char* swapped; // under root
        Swap swap;
        bool page_written; // into the held folder, wherever it now is
        FolderChange change;
    };
    const Case cases[] = {
        {"kind folder removed, link in its place", "Details/Script", Swap::removed_for_link, false,
         FolderChange::symbolic_link},
        {"kind folder moved aside, link in its place", "Details/Script", Swap::moved_aside_for_link,
         true, FolderChange::symbolic_link},
        {"parent moved aside, link in its place", "Details", Swap::moved_aside_for_link, true,
         FolderChange::symbolic_link},
        {"kind folder moved aside, new folder in its place", "Details/Script",
         Swap::moved_aside_for_folder, true, FolderChange::replaced},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_program_state();
        test::TempFolder folder;
        folder.make_folder("root/Details/Script");
        folder.make_folder("outside/Script");
        for (const char* held : {"root", "root/Details", "root/Details/Script"})
            ASSERT_EQ(hold_report_folder(folder / held), FolderHold::held);

        const std::string swapped = folder / (std::string("root/") + c.swapped);
        if (c.swap == Swap::removed_for_link)
            fs::remove(swapped);
        else
            fs::rename(swapped, swapped + ".moved");
        if (c.swap == Swap::moved_aside_for_folder)
            fs::create_directories(swapped);
        else
            fs::create_directory_symlink(folder / "outside", swapped);

        EXPECT_EQ(write_page(folder / "root/Details/Script/f1_S1.html"), c.page_written);
        EXPECT_TRUE(fs::is_empty(folder / "outside/Script"));
        EXPECT_FALSE(folder.exists("outside/f1_S1.html"));
        if (c.page_written) {
            const std::string moved = std::string("root/") + c.swapped + ".moved";
            const std::string in_held = std::string(c.swapped) == "Details" ? "/Script" : "";
            EXPECT_EQ(folder.read(moved + in_held + "/f1_S1.html"), "page");
        }
        const ReplacedFolder found = first_replaced_report_folder();
        EXPECT_EQ(found.change, c.change);
        EXPECT_EQ(found.path, swapped);
    }
}

} // namespace
} // namespace qv

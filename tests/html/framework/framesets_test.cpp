// The four frameset pages of a file.
#include "html/framework/framesets.h"
#include "model/fmp_file.h"
#include "settings/project_settings.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// The file name already holds "&amp;" and the expected title repeats it unchanged, so the name
// goes into the page as it stands. The number 12 gives both the folder File_12 and the f12_ prefix
// of every page and frame name.
TEST(FileFramesets, WritesFourPagesInTheFilesFolder) {
    test::TempFolder temp;
    // Only the file's own folder is made. The Script, Field, Relation and Layout subfolders the
    // frames point to are not needed, because only the four frameset pages are written here.
    temp.make_folder("Details/File_12");
    // Settings are reset before report_root is pointed at the temporary folder, and again at the
    // end, so this test neither sees nor leaves another test's settings.
    reset_project_settings();
    report_root = temp.path();
    FmpFile orders("A&amp;B Orders", 12);

    write_file_framesets(orders);

    const std::string script_page = temp.read("Details/File_12/f12_MainScript.html");
    // The frameset pages end their lines with CRLF. Frame paths climb two levels from
    // Details/File_12 to the report root, and the right-hand frame starts on the shared blank
    // page.
    EXPECT_EQ(script_page,
              "<html>\r\n<head>\r\n<title>\r\nA&amp;B Orders - f12_Scripts_Custom.html</title>\r\n"
              "</head>\r\n\r\n<frameset cols=\"340,*\">\r\n\r\n"
              "<frame src=\"../../Details/File_12/Script/f12_Scripts_Custom.html\"\r\n"
              "name=\"f12_ObjectList\">\r\n\r\n"
              "<frame src=\"../../Details/html/blank.html\"\r\n"
              "name=\"f12_Detl_Xref_Panel\">\r\n\r\n"
              "</frameset>\r\n</html>\r\n");
    // The other three pages are checked only for their left frame, which names the kind's custom
    // list page in that kind's subfolder.
    EXPECT_NE(temp.read("Details/File_12/f12_MainField.html").find("Field/f12_Fields_Custom.html"),
              std::string::npos);
    EXPECT_NE(temp.read("Details/File_12/f12_MainRelation.html")
                  .find("Relation/f12_Relations_Custom.html"),
              std::string::npos);
    EXPECT_NE(
        temp.read("Details/File_12/f12_MainLayout.html").find("Layout/f12_Layouts_Custom.html"),
        std::string::npos);
    reset_project_settings();
}

// When the file's folder is missing, the run exits with status 1, and the message names the full
// path of the script page, the first one that could not be opened.
TEST(FileFramesetsDeathTest, MissingFolderEndsTheRun) {
    test::TempFolder temp;
    reset_project_settings();
    report_root = temp.path();
    FmpFile orders("Orders", 3);
    const std::string path = temp.path() + "/Details/File_3/f3_MainScript.html";
    EXPECT_EXIT(write_file_framesets(orders), ::testing::ExitedWithCode(1),
                "Can't open file:\n" + path);
}

} // namespace
} // namespace qv

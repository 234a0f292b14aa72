// The engine with its report tree changed at the worst moment: right after the first file's
// folders were checked and opened, before any page goes into them (in a run without the HTML
// report, which has no folder of a file, once the project file is read). QV_SWAP_FOLDER names a
// folder under the report root (empty: the root itself), QV_SWAP_LINK_TO where the link put in its
// place points (empty: a new empty folder takes its place); QV_SWAP is "remove" (the folder, which
// must be empty, is removed), "move" (it is moved aside, to its name with ".moved") or "lock" (it
// stays, and its rights are taken away: it can no longer be opened).
#include "engine/report_root.h"
#include "engine/run.h"
#include "settings/project_settings.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::string setting(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

void swap_folder() {
    static bool swapped = false;
    if (swapped)
        return;
    swapped = true;
    namespace fs = std::filesystem;
    const std::string below_root = setting("QV_SWAP_FOLDER");
    const fs::path folder =
        below_root.empty() ? fs::path(qv::report_root) : fs::path(qv::report_root) / below_root;
    if (setting("QV_SWAP") == "lock") {
        fs::permissions(folder, fs::perms::none);
        return;
    }
    if (setting("QV_SWAP") == "remove")
        fs::remove(folder);
    else
        fs::rename(folder, folder.string() + ".moved");
    if (setting("QV_SWAP_LINK_TO").empty())
        fs::create_directory(folder);
    else
        fs::create_directory_symlink(setting("QV_SWAP_LINK_TO"), folder);
}

} // namespace

int main(int argc, char** argv) {
    qv::after_file_folders_checked = [](const qv::FmpFile&) { swap_folder(); };
    qv::after_project_read = swap_folder;
    return qv::engine_main(argc, argv);
}

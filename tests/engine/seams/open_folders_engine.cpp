// The engine that, when a fatal error ends it, lists on the error stream the folders it holds open
// at that moment, one path a line in name order, after the line "Open folders:". A run whose first
// report is missing ends so at the start of the reading, and shows which folders the reading holds.
#include "diagnostics/reporter.h"
#include "engine/run.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

namespace {

void list_open_folders() {
    namespace fs = std::filesystem;
    std::vector<std::string> folders;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc/self/fd", error)) {
        const fs::path target = fs::read_symlink(entry.path(), error);
        // The listing's own descriptor (a folder of /proc) is no folder of the run.
        if (!error && target.string().rfind("/proc/", 0) != 0 && fs::is_directory(target, error))
            folders.push_back(target.string());
    }
    std::sort(folders.begin(), folders.end());
    std::cerr << "Open folders:\n";
    for (const std::string& folder : folders)
        std::cerr << folder << '\n';
    std::cerr.flush();
}

} // namespace

int main(int argc, char** argv) {
    qv::set_fatal_exit_hook(list_open_folders);
    return qv::engine_main(argc, argv);
}

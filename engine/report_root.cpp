#include "engine/report_root.h"

#include "diagnostics/platform.h"
#include "diagnostics/report_folders.h"
#include "diagnostics/reporter.h"
#include "model/fmp_file.h"
#include "model/object_kind.h"
#include "model/report_tree.h"
#include "settings/project_settings.h"

#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <string>
#include <sys/stat.h>

namespace qv {

void (*after_file_folders_checked)(const FmpFile& file) = nullptr;

namespace {

// Opens a folder of the tree for the first time: one that is a link ends the run before anything
// goes into it; one that cannot be opened is left to its outputs' open failures.
void open_folder(ReportFolder folder) {
    if (open_report_folder(folder) == FolderOpen::symbolic_link)
        end_run_for_report_folder({FolderChange::symbolic_link, report_folder_path(folder)});
}

// The descriptor of the report root that the program which started this run holds locked and
// handed over (`root_lock_variable`), when it is this run's root: -1 when none was handed over,
// or the one handed over is not an open folder, or another folder.
int handed_over_root(int root) {
    const char* text = std::getenv(root_lock_variable);
    if (text == nullptr || *text < '0' || *text > '9')
        return -1;
    char* end = nullptr;
    errno = 0;
    const long number = std::strtol(text, &end, 10);
    if (errno != 0 || *end != '\0' || number > 1 << 20)
        return -1;
    const int handed = static_cast<int>(number);
    struct stat ours {};
    struct stat theirs {};
    if (handed == root || ::fstat(root, &ours) != 0 || ::fstat(handed, &theirs) != 0 ||
        !S_ISDIR(theirs.st_mode) || theirs.st_dev != ours.st_dev || theirs.st_ino != ours.st_ino)
        return -1;
    return handed;
}

} // namespace

void claim_report_root() {
    add_report_tree();
    open_folder(root_report_folder());
    const int root = report_folder_descriptor(root_report_folder());
    if (root >= 0) {
        const int handed = handed_over_root(root);
        if (lock_open_folder(handed >= 0 ? handed : root) == FolderLock::in_use) {
            std::cerr << "Report root is in use by another run:\n" << report_root << std::endl;
            ++error_count;
            fatal_error_exit();
        }
    }
    open_folder(details_report_folder());
    open_folder(html_report_folder());
    open_folder(extras_report_folder());
}

void check_file_folders(const FmpFile& file) {
    add_file_folders(file);
    open_folder(file_report_folder(file));
    for (const ObjectKind kind : all_object_kinds)
        open_folder(kind_report_folder(file, kind));
    if (after_file_folders_checked != nullptr)
        after_file_folders_checked(file);
}

void close_file_folders() {
    close_while_used_report_folders();
}

void confirm_report_folders() {
    end_run_if_a_report_folder_was_replaced();
}

} // namespace qv

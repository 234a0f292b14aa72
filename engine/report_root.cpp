#include "engine/report_root.h"

#include "diagnostics/handed_descriptor.h"
#include "diagnostics/platform.h"
#include "diagnostics/report_folders.h"
#include "diagnostics/reporter.h"
#include "model/fmp_file.h"
#include "model/object_kind.h"
#include "model/report_tree.h"
#include "settings/project_settings.h"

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

// True when `handed` is an open descriptor of the folder `root` (an open descriptor, or -1).
bool is_root_folder(int handed, int root) {
    struct stat ours {};
    struct stat theirs {};
    return handed >= 0 && root >= 0 && ::fstat(root, &ours) == 0 && ::fstat(handed, &theirs) == 0 &&
           S_ISDIR(theirs.st_mode) && theirs.st_dev == ours.st_dev && theirs.st_ino == ours.st_ino;
}

[[noreturn]] void end_run_for_root(const char* words) {
    std::cerr << words << report_root << std::endl;
    ++error_count;
    fatal_error_exit();
}

} // namespace

void claim_report_root() {
    add_report_tree();
    open_folder(root_report_folder());
    const int root = report_folder_descriptor(root_report_folder());
    // A root handed over is the one the starting program laid out and holds: the project file's
    // root must lead to it, else this run would write into another folder than that one.
    const HandedDescriptor handed = handed_descriptor(root_lock_variable);
    if (handed.handed && !is_root_folder(handed.descriptor, root))
        end_run_for_root("Report root is not the folder handed over to the run:\n");
    if (root >= 0 &&
        lock_open_folder(handed.handed ? handed.descriptor : root) == FolderLock::in_use)
        end_run_for_root("Report root is in use by another run:\n");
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

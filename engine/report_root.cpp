#include "engine/report_root.h"

#include "diagnostics/platform.h"
#include "diagnostics/report_folders.h"
#include "diagnostics/reporter.h"
#include "model/fmp_file.h"
#include "model/object_kind.h"
#include "settings/project_settings.h"
#include "settings/tables.h"

#include <iostream>
#include <string>

namespace qv {

void (*after_file_folders_checked)(const FmpFile& file) = nullptr;

namespace {

// Each folder is opened once, here; the outputs go through the descriptor kept open.
void hold_folder(const std::string& path) {
    if (hold_report_folder(path) == FolderHold::symbolic_link)
        end_run_for_report_folder({FolderChange::symbolic_link, path});
}

std::string details_path() {
    return join_path(report_root, std::string(details_folder));
}

} // namespace

void claim_report_root() {
    hold_folder(report_root);
    const int root = report_folder_descriptor(report_root);
    if (root >= 0 && lock_open_folder(root) == FolderLock::in_use) {
        std::cerr << "Report root is in use by another run:\n" << report_root << std::endl;
        ++error_count;
        fatal_error_exit();
    }
    const std::string details = details_path();
    hold_folder(details);
    hold_folder(join_path(details, std::string(html_folder)));
    hold_folder(join_path(details, std::string(extras_folder)));
}

void check_file_folders(const FmpFile& file) {
    const std::string folder = join_path(details_path(), file.folder_name);
    hold_folder(folder);
    for (const ObjectKind kind : all_object_kinds)
        hold_folder(join_path(folder, std::string(kind_facts(kind).folder)));
    if (after_file_folders_checked != nullptr)
        after_file_folders_checked(file);
}

void confirm_report_folders() {
    end_run_if_a_report_folder_was_replaced();
}

} // namespace qv

#include "engine/report_root.h"

#include "diagnostics/platform.h"
#include "diagnostics/reporter.h"
#include "model/fmp_file.h"
#include "model/object_kind.h"
#include "settings/project_settings.h"
#include "settings/tables.h"

#include <iostream>
#include <string>

namespace qv {

namespace {

[[noreturn]] void fail(const char* words, const std::string& path) {
    std::cerr << words << path << std::endl;
    ++error_count;
    fatal_error_exit();
}

// One look per folder, at the start, keeps the cost small; every output is besides opened without
// following a link in its own name.
void check_folder(const std::string& path) {
    if (is_symbolic_link(path))
        fail("Report folder is a symbolic link:\n", path);
}

std::string details_path() {
    return join_path(report_root, std::string(details_folder));
}

} // namespace

void claim_report_root() {
    if (lock_folder_for_run(report_root) == FolderLock::in_use)
        fail("Report root is in use by another run:\n", report_root);
    const std::string details = details_path();
    check_folder(details);
    check_folder(join_path(details, std::string(html_folder)));
    check_folder(join_path(details, std::string(extras_folder)));
}

void check_file_folders(const FmpFile& file) {
    const std::string folder = join_path(details_path(), file.folder_name);
    check_folder(folder);
    for (const ObjectKind kind : all_object_kinds)
        check_folder(join_path(folder, std::string(kind_facts(kind).folder)));
}

} // namespace qv

/*
 * Keeps the report tree's folder handles in one file-local `Tree` and turns output names into
 * `OutputPath`s. `add_report_tree` resets the tree and adds the root with its three run-long
 * folders. `add_file_folders` then adds a file's folder and one folder per kind.
 * `kind_report_folder` computes a kind folder as the file's handle plus one plus the kind's
 * position in `all_object_kinds`, so it takes those folders to follow the file's handle. Until a
 * folder is added its getter gives `no_report_folder`, and its output falls back to a path spelled
 * from the folder names below `report_root`.
 */
#include "model/report_tree.h"

#include "diagnostics/platform.h"
#include "diagnostics/program_state.h"
#include "model/fmp_file.h"
#include "settings/project_settings.h"
#include "settings/tables.h"

#include <initializer_list>
#include <vector>

namespace qv {
namespace {

struct Tree {
    ReportFolder root = no_report_folder;
    ReportFolder details = no_report_folder;
    ReportFolder html = no_report_folder;
    ReportFolder extras = no_report_folder;
    /// By file number: the file's folder; its kind folders follow it, in `all_object_kinds` order.
    std::vector<ReportFolder> files;
};
Tree tree;

void forget_tree() {
    tree = Tree{};
}

// Registered during static initialization so that a model-layer state reset also clears the tree;
// the bool exists only to run the call.
[[maybe_unused]] const bool state_reset_registered =
    register_state_reset(StateLayer::model, forget_tree);

// Gives 0 for a kind missing from `all_object_kinds`, the same as for the first kind.
std::size_t position_of(ObjectKind kind) {
    for (std::size_t i = 0; i < all_object_kinds.size(); ++i)
        if (all_object_kinds[i] == kind)
            return i;
    return 0;
}

// The path of a folder not added yet, by its names below the root: as the holder joins them.
std::string spelled_path(std::initializer_list<std::string_view> below_root) {
    // For {details_folder, html_folder} this is join_path(join_path(report_root, details_folder),
    // html_folder).
    std::string path = report_root;
    for (const std::string_view part : below_root)
        path = join_path(path, std::string(part));
    return path;
}

// An output `name` in `folder`, whose names below the root are `below_root`.
OutputPath tree_output(ReportFolder folder, std::initializer_list<std::string_view> below_root,
                       std::string_view name) {
    if (folder != no_report_folder)
        return output_in(folder, name);
    return {no_report_folder, join_path(spelled_path(below_root), std::string(name))};
}

} // namespace

void add_report_tree() {
    tree = Tree{};
    tree.root = add_report_root(report_root);
    tree.details = add_report_folder(tree.root, details_folder, FolderStay::whole_run);
    tree.html = add_report_folder(tree.details, html_folder, FolderStay::whole_run);
    tree.extras = add_report_folder(tree.details, extras_folder, FolderStay::whole_run);
}

void add_file_folders(const FmpFile& file) {
    const auto number = static_cast<std::size_t>(file.file_number);
    // Grows to cover the number and fills gaps with `no_report_folder`: a first file numbered 3
    // makes four slots, with 0 to 2 unset.
    if (tree.files.size() <= number)
        tree.files.resize(number + 1, no_report_folder);
    const ReportFolder folder =
        add_report_folder(tree.details, file.folder_name, FolderStay::while_used);
    tree.files[number] = folder;
    // Added right after the file's folder, in `all_object_kinds` order, which is the order
    // `kind_report_folder` counts on.
    for (const ObjectKind kind : all_object_kinds)
        add_report_folder(folder, kind_facts(kind).folder, FolderStay::while_used);
}

ReportFolder root_report_folder() {
    return tree.root;
}

ReportFolder details_report_folder() {
    return tree.details;
}

ReportFolder html_report_folder() {
    return tree.html;
}

ReportFolder extras_report_folder() {
    return tree.extras;
}

ReportFolder file_report_folder(const FmpFile& file) {
    const auto number = static_cast<std::size_t>(file.file_number);
    // Also guards numbers beyond the vector, for files whose folders were never added.
    return number < tree.files.size() ? tree.files[number] : no_report_folder;
}

ReportFolder kind_report_folder(const FmpFile& file, ObjectKind kind) {
    const ReportFolder folder = file_report_folder(file);
    if (folder == no_report_folder)
        return no_report_folder;
    // A file folder 20 and a kind at position 2 give 20 + 1 + 2 = 23.
    return folder + 1 + static_cast<ReportFolder>(position_of(kind));
}

OutputPath root_output(std::string_view name) {
    return tree_output(tree.root, {}, name);
}

OutputPath html_output(std::string_view name) {
    return tree_output(tree.html, {details_folder, html_folder}, name);
}

OutputPath extras_output(std::string_view name) {
    return tree_output(tree.extras, {details_folder, extras_folder}, name);
}

OutputPath file_output(const FmpFile& file, std::string_view name) {
    return tree_output(file_report_folder(file), {details_folder, file.folder_name}, name);
}

OutputPath kind_output(const FmpFile& file, ObjectKind kind, std::string_view name) {
    return tree_output(kind_report_folder(file, kind),
                       {details_folder, file.folder_name, kind_facts(kind).folder}, name);
}

} // namespace qv

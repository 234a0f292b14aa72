/*
 * Keeps the project's file tree and its program-wide counters. `insert_file` links each new listed
 * name into a case-blind binary tree and also indexes it by number in `files_by_number`.
 * `find_file` and `walk_files` only read the tree, and `reset_file_tree` frees it. Each record's
 * dependency matrix must be sized by `allocate_dependency_matrices` once `file_count` is final,
 * because `count_dependency` drops any count that falls outside the rows. The ranks from
 * `rank_files` let `compare_file_names` compare two integers, but any insert or reset clears
 * `file_ranks_current`, and comparisons then go back to the names.
 */
#include "model/fmp_file.h"

#include "diagnostics/conversions.h"
#include "diagnostics/program_state.h"
#include "diagnostics/reading_task.h"
#include "model/file_actions.h"

#include <vector>

namespace qv {

FmpFile* file_tree_root = nullptr;
int file_count = 0;
int last_file_number = 0;
int file_record_count = 0;
std::vector<FmpFile*> files_by_number;
bool file_ranks_current = false;
unsigned file_tree_generation = 0;

void DependencyMatrix::allocate(int row_count) {
    rows.assign(static_cast<std::size_t>(row_count > 0 ? row_count : 0), {});
}

int DependencyMatrix::at(int file_number, int kind) const {
    // File numbers start at 1, so file n reads row n-1. A matrix that was never allocated has zero
    // rows and reads 0 everywhere.
    if (file_number < 1 || file_number > row_count() || kind < 0 || kind >= DEPENDENCY_KINDS)
        return 0;
    return rows[static_cast<std::size_t>(file_number - 1)][static_cast<std::size_t>(kind)];
}

FmpFile::FmpFile(const std::string& listed_name, int number)
    : name(listed_name), display_name(apos_decoded(listed_name)), file_number(number),
      folder_name("File_" + int_to_string(number)) {}

FmpFile* insert_file(const std::string& escaped_name, int file_number) {
    // Walking a pointer to the link rather than to the node lets the loop stop either on the equal
    // record or on the null link, where the new record is then stored.
    FmpFile** link = &file_tree_root;
    while (*link != nullptr) {
        const int order = compare_nocase(escaped_name, (*link)->name);
        if (order == 0)
            break;
        link = order < 0 ? &(*link)->left : &(*link)->right;
    }
    if (*link == nullptr) {
        *link = new FmpFile(escaped_name, file_number);
        ++file_tree_generation;
        file_ranks_current = false;
        last_file_number = file_number;
        ++file_record_count;
    }
    // A repeated name is indexed too. With "A" already in the tree as file 1, `insert_file("a",
    // 3)` returns that record, resizes the index to 3 and sets slot 2 to it, while slot 1 stays
    // null until its own line arrives. Numbers below 1 are not indexed.
    if (file_number >= 1) {
        if (files_by_number.size() < static_cast<std::size_t>(file_number)) {
            files_by_number.resize(static_cast<std::size_t>(file_number), nullptr);
        }
        files_by_number[static_cast<std::size_t>(file_number - 1)] = *link;
    }
    return *link;
}

FmpFile* find_file(FmpFile* root, const std::string& name) {
    FmpFile* node = root;
    while (node != nullptr) {
        const int order = compare_nocase(name, node->name);
        if (order == 0)
            return node;
        node = order < 0 ? node->left : node->right;
    }
    return nullptr;
}

bool is_file_record(const FmpFile* p) {
    return p != nullptr && p->class_code == FILE_RECORD_CLASS;
}

std::vector<FmpFile*> files_in_name_order() {
    std::vector<FmpFile*> files;
    walk_files(file_tree_root, [&files](FmpFile* file) { files.push_back(file); });
    return files;
}

void allocate_dependency_matrices() {
    walk_files(file_tree_root, [](FmpFile* file) { file->dependency.allocate(file_count); });
    rank_files();
}

namespace {

const std::string& listed_name(const FmpFile* file) {
    static const std::string none;
    return file != nullptr ? file->name : none;
}

} // namespace

void rank_files() {
    int next_rank = 0;
    walk_files(file_tree_root, [&next_rank](FmpFile* file) { file->name_rank = next_rank++; });
    file_ranks_current = true;
}

int compare_file_names(const FmpFile* a, const FmpFile* b) {
    if (a == b)
        return 0;
    // Distinct records of the tree have names that differ case-blind, so their ranks order them
    // exactly as their names would.
    const int rank_a = file_rank(a);
    const int rank_b = file_rank(b);
    // A rank of -1 on either side (null record, stale ranks or never ranked) falls back to
    // comparing the names.
    if (rank_a >= 0 && rank_b >= 0)
        return rank_a < rank_b ? -1 : 1;
    return compare_nocase(listed_name(a), listed_name(b));
}

void reset_file_tree() {
    // An explicit stack means a deeply unbalanced tree cannot exhaust the call stack. Both
    // children are pushed before the node is deleted because they are read from it.
    std::vector<FmpFile*> pending;
    if (file_tree_root != nullptr)
        pending.push_back(file_tree_root);
    while (!pending.empty()) {
        FmpFile* file = pending.back();
        pending.pop_back();
        if (file->left != nullptr)
            pending.push_back(file->left);
        if (file->right != nullptr)
            pending.push_back(file->right);
        delete file;
    }
    file_tree_root = nullptr;
    // Advancing the generation marks every look-up kept from before as stale, since the freed
    // records are gone.
    ++file_tree_generation;
    file_ranks_current = false;
    file_count = 0;
    last_file_number = 0;
    file_record_count = 0;
    files_by_number.clear();
}

void count_dependency(FmpFile* user, FmpFile* used, DependencyKind dependency_kind) {
    if (user == nullptr || used == nullptr || user == used)
        return;
    const int kind = static_cast<int>(dependency_kind);
    // For example, `FieldUsedByScript` (1) is counted in the used file's matrix at the user's row,
    // while `ScriptUsesField` (8) is counted in the user's matrix at the used file's row.
    const bool used_side = dependency_kind <= DependencyKind::FieldOnLayout;
    FmpFile* holder = used_side ? used : user;
    // The counter may be another file's, which a task reading that file could count at once: it
    // is kept with the holding file's writes.
    if (current_task() != nullptr) {
        run_shared_in(holder, [user, used, dependency_kind] {
            count_dependency(user, used, dependency_kind);
        });
        // Returning right after the hand-off keeps this call from also counting here.
        return;
    }
    const int row = (used_side ? user : used)->file_number - 1;
    DependencyMatrix& matrix = holder->dependency;
    // A count whose row is out of range, such as a file number above `file_count` or a matrix not
    // yet allocated, is dropped without notice.
    if (row < 0 || row >= matrix.row_count() || kind < 0 || kind >= DEPENDENCY_KINDS)
        return;
    ++matrix.rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(kind)];
}

namespace {
// The reset of this file's program-wide values, run by `reset_program_state`.
[[maybe_unused]] const bool state_reset_registered =
    register_state_reset(StateLayer::model, reset_model_state);
} // namespace

} // namespace qv

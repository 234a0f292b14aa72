#pragma once
/// \file
/// `FmpFile`, one FileMaker file of the project, and the file tree that holds every listed file.
///
/// The file tree is ordered by `compare_nocase` of the listed names; a name equal under that order
/// to one already present yields the existing record, so each distinct name has one record, which
/// keeps the number of its first "--FILES--" line. Records are never removed or moved until
/// `reset_file_tree`. Walks run without recursion, in ascending case-blind name order.
///
/// Dependency matrix: `file_count` rows of 14 counters, row n-1 for file number n. A use of an
/// object of file B by an object of file A (A != B) counts kinds 0 to 6 in B's matrix, row A, and
/// kinds 7 to 13 in A's matrix, row B.

#include "model/object_trees.h"
#include "settings/categories.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

inline constexpr int FILE_RECORD_CLASS = 17;
inline constexpr int DEPENDENCY_KINDS = 14;

/// What a dependency counter counts; the value is the counter's column. Kinds up to
/// `FieldOnLayout` count on the used object's side, the others on the user's side; kind 11 is
/// never counted.
enum class DependencyKind : int {
    ScriptPerformedByScript = 0,
    FieldUsedByScript = 1,
    FieldUsedByCalculation = 2,
    FieldSetByScript = 3,
    FieldMatchedByRelationship = 4,
    ScriptPerformedByButton = 5,
    FieldOnLayout = 6,
    ScriptPerformsScript = 7,
    ScriptUsesField = 8,
    ScriptSetsField = 9,
    CalculationUsesField = 10,
    LayoutShowsField = 12,
    ButtonPerformsScript = 13,
};

struct DependencyMatrix {
    std::vector<std::array<int, DEPENDENCY_KINDS>> rows;

    /// `row_count` rows of zeros (replacing any earlier contents).
    void allocate(int row_count);
    int row_count() const { return static_cast<int>(rows.size()); }
    /// The counter of `kind` in the row of file number `file_number`; 0 outside the matrix.
    int at(int file_number, int kind) const;
    int at(int file_number, DependencyKind kind) const {
        return at(file_number, static_cast<int>(kind));
    }
};

struct FmpFile {
    /// A record for the listed (markup-escaped) name and its file number, with every other member
    /// at its creation value.
    FmpFile(const std::string& listed_name, int number);
    FmpFile(const FmpFile&) = delete;
    FmpFile& operator=(const FmpFile&) = delete;

    const char tag[5] = "FILE";
    int class_code = FILE_RECORD_CLASS;
    std::string name;         ///< listed name as stored; orders the file tree
    std::string display_name; ///< `name` with "&apos;" turned into "'"
    int file_number = 0;
    /// Position of `name` in the case-blind order of the file tree (0 first), given by
    /// `rank_files`; read through `file_rank`.
    int name_rank = -1;
    std::string folder_name; ///< "File_" + file number
    std::string xml_report_name;

    int script_count = 0;
    int separator_script_count = 0;
    int other_script_count = 0;
    int field_count = 0;
    int relation_count = 0;
    int layout_count = 0;
    int script_line_count = 0;
    int script_step_count = 0;
    int fields_on_layouts = 0;

    ScriptTree script_tree;
    FieldTree field_tree;
    RelationTree relation_tree;
    LayoutTree layout_tree;

    bool script_output = false;
    bool field_output = false;
    bool relation_output = false;
    bool layout_output = false;

    std::array<bool, EW_SIZE> ew_flags{};
    std::array<int, EW_SIZE> ew_objects{};
    std::array<int, EW_SIZE> ew_occurrences{};

    // Search-hit counters, one entry per term; only `count_search_hit` writes them.
    std::array<bool, MAX_SEARCH_TERMS> search_term_seen{};
    std::array<int, MAX_SEARCH_TERMS> term_total_hits{};
    std::array<int, MAX_SEARCH_TERMS> term_field_name_hits{};
    std::array<int, MAX_SEARCH_TERMS> term_script_name_hits{};
    std::array<int, MAX_SEARCH_TERMS> term_relation_name_hits{};
    std::array<int, MAX_SEARCH_TERMS> term_layout_name_hits{};
    std::array<int, MAX_SEARCH_TERMS> term_field_calc_hits{};
    std::array<int, MAX_SEARCH_TERMS> term_script_body_hits{};

    DependencyMatrix dependency;
    bool script_text_seen = false;
    int obsolete_count = 0;

    FmpFile* left = nullptr;
    FmpFile* right = nullptr;
};

// ---- Program-wide values
// -----------------------------------------------------------------------------

extern FmpFile* file_tree_root;
/// Non-empty "--FILES--" lines (repeats included): the row count of every dependency matrix.
extern int file_count;
/// Number of the last record `insert_file` created.
extern int last_file_number;
/// Number of records `insert_file` created: the number of files of the project as reported.
extern int file_record_count;
/// Changes each time a record is added or the records are freed, so that a look-up kept from
/// before (a record, or that there was none) can be told stale.
extern unsigned file_tree_generation;
/// Index by file number - 1 of every "--FILES--" line (a repeated name points to its record).
extern std::vector<FmpFile*> files_by_number;

// ---- File tree
// ---------------------------------------------------------------------------------------

/// The record of `escaped_name` (case-blind), created with `file_number` when absent. A new record
/// sets `last_file_number` and counts in `file_record_count`; an existing one is returned
/// unchanged.
FmpFile* insert_file(const std::string& escaped_name, int file_number);
/// The record whose name equals `name` case-blind, or null. Writes nothing, so threads may look up
/// at once while no record is inserted.
FmpFile* find_file(FmpFile* root, const std::string& name);
/// True when `p` is not null and its class code is 17.
bool is_file_record(const FmpFile* p);
/// Calls `visit` with every record in ascending case-blind name order; a node that is not a file
/// record ends its branch (it and everything below it are passed over). The walk keeps its own
/// stack, so its depth does not grow with the tree's.
template <class Visit> void walk_files(FmpFile* root, Visit&& visit) {
    std::vector<FmpFile*> stack;
    FmpFile* node = root;
    while (node != nullptr || !stack.empty()) {
        while (is_file_record(node)) {
            stack.push_back(node);
            node = node->left;
        }
        if (stack.empty())
            return;
        node = stack.back();
        stack.pop_back();
        visit(node);
        node = node->right;
    }
}
/// Every file record in the order of `walk_files`.
std::vector<FmpFile*> files_in_name_order();
/// Gives every record a dependency matrix of `file_count` rows of zeros, and ranks the records
/// (`rank_files`): the file list is complete by then.
void allocate_dependency_matrices();
/// Numbers the records in the tree's case-blind name order, so sets ordered by file name can
/// compare two numbers instead of two names. A record added afterwards makes the ranks stale until
/// the next call.
void rank_files();
/// True while the ranks `rank_files` gave are those of the tree as it stands.
extern bool file_ranks_current;
/// The record's rank, or -1 when it has none that can be trusted (null, stale, or never ranked).
inline int file_rank(const FmpFile* file) {
    return file != nullptr && file_ranks_current ? file->name_rank : -1;
}
/// The case-blind order of two records' listed names, as `compare_nocase` gives it (a null record
/// has the empty name), from their ranks where both have one.
int compare_file_names(const FmpFile* a, const FmpFile* b);
/// Frees every record and sets the file tree and the values above back to their start.
void reset_file_tree();

// ---- Dependencies
// -------------------------------------------------------------------------------------

/// Counts one use of kind `kind` of an object of `used` by an object of `user`; nothing when either
/// is null or both are the same record.
void count_dependency(FmpFile* user, FmpFile* used, DependencyKind kind);

} // namespace qv

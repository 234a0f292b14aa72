/*
 * Derives reference counts, obsolete-object figures and per-file error and dependency sums from
 * the model the reading passes build. `count_file_references` walks a file's four object trees.
 * Each per-kind counter assigns its totals from the sizes of the object's used-by sets and
 * uses-lists, and a set or list that is absent counts as zero. The obsolete tests read those
 * totals, so counting must run before them. `counts_as_obsolete` adds the separator exception, and
 * `obsolete_objects_in_file` applies it across all four kinds. `project_totals` is zeroed by
 * `reset_kind_totals` and refilled as the structure page writes its rows.
 */
#include "model/counting.h"

#include "diagnostics/program_state.h"
#include "model/file_actions.h"
#include "model/fmp_file.h"
#include "model/kind_trees.h"
#include "model/objects.h"

namespace qv {

int project_totals[4] = {};
int obsolete_kind_count = 0;

namespace {

// An absent (null) set yields 0, so an object that never gained a user set still gets a total
// instead of a dereference of nothing.
template <class Set> int set_size(const Owned<Set>& set) {
    return set ? set->node_count : 0;
}

template <class List> int list_size(const Owned<List>& list) {
    return list ? list->count() : 0;
}

} // namespace

void count_script_refs(ScriptObject* s) {
    // For example, 2 entries in `script_callers` and 1 in `script_button_layouts` give
    // `used_by_count` 3. The sets and lists count separately from `sets_count`.
    s->used_by_count = set_size(s->script_callers) + set_size(s->script_button_layouts);
    s->uses_count =
        list_size(s->script_calls) + list_size(s->script_layouts) + list_size(s->script_relations);
    s->sets_count = list_size(s->script_set_fields);
}

void count_field_refs(FieldObject* f) {
    f->used_by_count = set_size(f->field_calc_users) + set_size(f->field_relation_users) +
                       set_size(f->field_layout_users) + set_size(f->field_script_users);
    f->set_by_count = set_size(f->field_script_setters);
    f->uses_count = list_size(f->field_calc_fields) + list_size(f->field_relations);
}

void count_relation_refs(RelationObject* r) {
    r->used_by_total = set_size(r->relation_field_users) + set_size(r->relation_script_users) +
                       set_size(r->relation_layout_users);
}

void count_layout_refs(LayoutObject* l) {
    l->used_by_count = set_size(l->layout_script_users);
    l->uses_count = list_size(l->layout_fields) + list_size(l->layout_relations);
}

void count_file_references(FmpFile* file) {
    walk_scripts(file->script_tree, count_script_refs);
    walk_fields(file->field_tree, count_field_refs);
    walk_relations(file->relation_tree, count_relation_refs);
    walk_layouts(file->layout_tree, count_layout_refs);
}

// These tests use `<= 0`, so any non-positive total reads as unused. A script that sets a field,
// or a field that some script sets, is kept even when nothing uses it.
bool is_obsolete_script(const ScriptObject& s) {
    return s.used_by_count <= 0 && s.sets_count <= 0;
}
bool is_obsolete_field(const FieldObject& f) {
    return f.used_by_count <= 0 && f.set_by_count <= 0;
}
bool is_obsolete_relation(const RelationObject& r) {
    return r.used_by_total <= 0;
}
bool is_obsolete_layout(const LayoutObject& l) {
    return l.used_by_count <= 0;
}

// `is_obsolete_script` alone does not look at `is_separator`. Only here are separator scripts kept
// out of the per-file obsolete figure.
bool counts_as_obsolete(const ScriptObject& script) {
    return !script.is_separator && is_obsolete_script(script);
}
bool counts_as_obsolete(const FieldObject& field) {
    return is_obsolete_field(field);
}
bool counts_as_obsolete(const RelationObject& relation) {
    return is_obsolete_relation(relation);
}
bool counts_as_obsolete(const LayoutObject& layout) {
    return is_obsolete_layout(layout);
}

int obsolete_objects_in_file(const FmpFile& file) {
    int count = 0;
    // `with_object_kind` turns each runtime kind into its traits type so that `walk_kind` can be
    // instantiated for it. The generic visitor then picks the `counts_as_obsolete` overload that
    // matches the object's type.
    for (ObjectKind kind : all_object_kinds)
        with_object_kind(kind, [&](auto traits) {
            walk_kind<decltype(traits)::kind>(file, [&count](const auto* object) {
                if (counts_as_obsolete(*object))
                    ++count;
            });
        });
    return count;
}

void count_file_obsolete(FmpFile* file) {
    file->obsolete_count = obsolete_objects_in_file(*file);
}

// These visitors only add to the shared `obsolete_kind_count`, and the caller zeroes it.
// `count_file_obsolete` counts through `obsolete_objects_in_file` and never touches it.
void count_obsolete_script(ScriptObject* script) {
    obsolete_kind_count += counts_as_obsolete(*script) ? 1 : 0;
}
void count_obsolete_field(FieldObject* field) {
    obsolete_kind_count += counts_as_obsolete(*field) ? 1 : 0;
}
void count_obsolete_relation(RelationObject* relation) {
    obsolete_kind_count += counts_as_obsolete(*relation) ? 1 : 0;
}
void count_obsolete_layout(LayoutObject* layout) {
    obsolete_kind_count += counts_as_obsolete(*layout) ? 1 : 0;
}

int file_fatal_error_count(const FmpFile* file) {
    return file->ew_occurrences[SCR_ERR];
}

int file_warning_count(const FmpFile* file) {
    int total = 0;
    // Adds every category from `FILE_MISSG` up to, but not including, `EW_SIZE`.
    for (int c = FILE_MISSG; c < EW_SIZE; ++c)
        total += file->ew_occurrences[static_cast<std::size_t>(c)];
    return total;
}

// The six kinds the summary adds up per other file.
constexpr DependencyKind other_file_dependency_kinds[] = {
    DependencyKind::ScriptPerformedByScript, DependencyKind::FieldUsedByScript,
    DependencyKind::FieldUsedByCalculation,  DependencyKind::FieldMatchedByRelationship,
    DependencyKind::FieldOnLayout,           DependencyKind::ScriptSetsField,
};

void sum_other_file_dependencies(const FmpFile* file, int& references, int& files) {
    references = 0;
    files = 0;
    // The file's own row in its dependency matrix is `file_number - 1`. For example, file 3 skips
    // row 2.
    const int own_row = file->file_number - 1;
    for (int row = 0; row < file->dependency.row_count(); ++row) {
        if (row == own_row)
            continue;
        const auto& r = file->dependency.rows[static_cast<std::size_t>(row)];
        int sum = 0;
        for (DependencyKind kind : other_file_dependency_kinds)
            sum += r[static_cast<std::size_t>(kind)];
        references += sum;
        // Only rows with a positive sum count as files. For example, row sums of 4, 0 and 2 give
        // `references` 6 and `files` 2.
        if (sum > 0)
            ++files;
    }
}

int dependency_column_total(const FmpFile* file, int kind) {
    // A kind outside 0 to `DEPENDENCY_KINDS - 1` returns 0 before any row is indexed.
    if (kind < 0 || kind >= DEPENDENCY_KINDS)
        return 0;
    int total = 0;
    const int own_row = file->file_number - 1;
    for (int row = 0; row < file->dependency.row_count(); ++row) {
        if (row != own_row)
            total += file->dependency
                         .rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(kind)];
    }
    return total;
}

// `write_structure_row` adds into `project_totals`, so the structure page calls this first.
// Without it, a second pass would double every total.
void reset_kind_totals() {
    for (int& total : project_totals)
        total = 0;
}

namespace {
// The reset of this file's program-wide values, run by `reset_program_state`.
[[maybe_unused]] const bool state_reset_registered =
    register_state_reset(StateLayer::model, reset_model_state);
} // namespace

} // namespace qv

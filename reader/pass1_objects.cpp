#include "reader/pass1_objects.h"

#include "diagnostics/reporter.h"
#include "diagnostics/text_utilities.h"
#include "model/err_warn_recorder.h"
#include "model/fmp_file.h"
#include "model/object_trees.h"
#include "model/objects.h"
#include "model/search_counts.h"
#include "settings/categories.h"
#include "settings/name_checks.h"
#include "settings/project_settings.h"
#include "settings/tables.h"

namespace qv {

namespace {

// The stored object, or the fatal error 708 naming the kind when the tree could not store it.
template <class Object>
Object& stored_object(const ObjectFindResult<Object>& result, ObjectKind kind) {
    if (result.node == nullptr)
        report_err_warn(708, std::string(kind_facts(kind).word), empty_string, empty_string);
    result.node->custom_order = result.serial;
    return *result.node;
}

// Leading/trailing blank and embedded period in a field or relationship name, blank record first.
template <class Record> void check_name(ObjectNode* node, Record record) {
    const std::string& name = node->name;
    const int length = static_cast<int>(name.size());
    if (has_edge_blank(name))
        record(node, mark_blanks(name), LDG_TRLG_BLNK, 0, length, true);
    if (has_period(name))
        record(node, name, EMB_PER, 0, length, true);
}

// Marks and counts every search term found in the name; a term counts once per call.
void search_name(ObjectNode* node, FmpFile* file, SearchHitKind kind) {
    if (node == nullptr)
        return;
    for (int t = 0; t < search_count && t < MAX_SEARCH_TERMS; ++t) {
        const std::string& term = search_strings[t];
        if (term.empty() || node->name.find(term) == std::string::npos)
            continue;
        TermHit& hit = node->term_hits.entry(t);
        hit.found = true;
        ++hit.name_hits;
        count_search_hit(t, file, kind);
    }
}

} // namespace

// A repeated key yields the stored object; the file's counts are the trees' node counts, so a
// repeat never lowers them (the list pages are sized by them).

ObjectNode* add_field(FmpFile* file, std::int64_t id, const std::string& name) {
    const auto stored =
        tree_insert_field(file->field_tree, FieldObject(file, name, id, false, false));
    FieldObject& field = stored_object(stored, ObjectKind::Field);
    if (stored.status != FOUND)
        check_name(&field, add_field_err_warn);
    file->field_count = object_count(file->field_tree);
    return &field;
}

ObjectNode* add_relation(FmpFile* file, std::int64_t id, const std::string& name) {
    const auto stored = tree_insert_relation(file->relation_tree, RelationObject(file, name, id));
    RelationObject& relation = stored_object(stored, ObjectKind::Relation);
    if (stored.status != FOUND)
        check_name(&relation, add_relation_err_warn);
    file->relation_count = object_count(file->relation_tree);
    return &relation;
}

ObjectNode* add_layout(FmpFile* file, std::int64_t id, const std::string& name) {
    LayoutObject& layout = stored_object(
        tree_insert_layout(file->layout_tree, LayoutObject(file, name, id)), ObjectKind::Layout);
    file->layout_count = object_count(file->layout_tree);
    return &layout;
}

ObjectNode* add_script(FmpFile* file, std::int64_t id, const std::string& name) {
    ScriptObject& script = stored_object(
        tree_insert_script(file->script_tree, ScriptObject(file, name, id)), ObjectKind::Script);
    // Script counts: distinct scripts. No script is a separator yet in this pass (the flag is set
    // while pass 2 reads the body), so every script counts among the others.
    file->script_count = object_count(file->script_tree);
    file->other_script_count = file->script_count - file->separator_script_count;
    return &script;
}

void search_field_name(ObjectNode* field) {
    search_name(field, field ? field->file : nullptr, HIT_FIELD_NAME);
}
void search_relation_name(ObjectNode* relation) {
    search_name(relation, relation ? relation->file : nullptr, HIT_RELATION_NAME);
}
void search_layout_name(ObjectNode* layout) {
    search_name(layout, layout ? layout->file : nullptr, HIT_LAYOUT_NAME);
}
void search_script_name(ObjectNode* script) {
    search_name(script, script ? script->file : nullptr, HIT_SCRIPT_NAME);
}

} // namespace qv

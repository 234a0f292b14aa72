#include "model/registration.h"

#include "diagnostics/reading_task.h"
#include "model/fmp_file.h"
#include "model/objects.h"

#include <utility>

namespace qv {

namespace {

// While reading, the a-side (the user's own list) is written at once; the b-side (the used
// object's set and the used file's counter) is kept for later, as the used object may belong to
// another file's task. `run_b_side` keeps it with the used object's file, whose kept writes run in
// the order of a one-thread run. The user file's counter of a use is counted through
// `count_dependency`, which keeps it with the user's file.
template <class F> void run_b_side(const ObjectNode* b, F&& action) {
    run_shared_in(b->file, std::forward<F>(action));
}

template <class Set> FindStatus insert_key(Owned<Set>& set, const RefKey& key) {
    return set.create().insert(key).status;
}

template <class List, class Value> bool add_value(Owned<List>& list, const Value& value) {
    return list.create(false).add(value);
}

} // namespace

void register_calc_field_use(FieldObject* a, FieldObject* b) {
    add_value(a->field_calc_fields, FieldFieldPair{a, b});
    count_dependency(a->file, b->file, DependencyKind::CalculationUsesField);
    run_b_side(b, [a, b] {
        insert_key(b->field_calc_users, RefKey{b, b->file, a});
        count_dependency(a->file, b->file, DependencyKind::FieldUsedByCalculation);
    });
}

void register_relationship_field(RelationObject* a, FieldObject* b) {
    run_b_side(b, [a, b] {
        insert_key(b->field_relation_users, RefKey{b, b->file, a});
        if (a->master_file() != b->file)
            count_dependency(a->master_file(), b->file, DependencyKind::FieldMatchedByRelationship);
    });
}

void register_layout_field(LayoutObject* a, FieldObject* b) {
    add_value(a->layout_fields, LayoutFieldPair{a, b});
    count_dependency(a->file, b->file, DependencyKind::LayoutShowsField);
    run_b_side(b, [a, b] {
        insert_key(b->field_layout_users, RefKey{nullptr, b->file, a});
        count_dependency(a->file, b->file, DependencyKind::FieldOnLayout);
    });
}

void register_script_field_use(ScriptObject* a, FieldObject* b) {
    add_value(a->script_used_fields, ScriptFieldPair{a, b});
    count_dependency(a->file, b->file, DependencyKind::ScriptUsesField);
    run_b_side(b, [a, b] {
        insert_key(b->field_script_users, RefKey{b, b->file, a});
        count_dependency(a->file, b->file, DependencyKind::FieldUsedByScript);
    });
}

void register_script_field_set(ScriptObject* a, FieldObject* b) {
    if (!is_script_node(a) || !is_field_node(b))
        return;
    add_value(a->script_set_fields, ScriptFieldPair{a, b});
    count_dependency(a->file, b->file, DependencyKind::ScriptSetsField);
    run_b_side(b, [a, b] {
        insert_key(b->field_script_setters, RefKey{nullptr, b->file, a});
        count_dependency(a->file, b->file, DependencyKind::FieldSetByScript);
    });
}

void register_field_relationship(FieldObject* a, RelationObject* b) {
    add_value(a->field_relations, b);
    run_b_side(b, [a, b] { insert_key(b->relation_field_users, RefKey{nullptr, a->file, a}); });
}

void register_script_relationship(ScriptObject* a, RelationObject* b) {
    add_value(a->script_relations, b);
    run_b_side(b, [a, b] { insert_key(b->relation_script_users, RefKey{nullptr, a->file, a}); });
}

void register_layout_relationship(LayoutObject* a, RelationObject* b) {
    add_value(a->layout_relations, LayoutRelationPair{a, b});
    run_b_side(b, [a, b] { insert_key(b->relation_layout_users, RefKey{nullptr, a->file, a}); });
}

void register_script_call(ScriptObject* a, ScriptObject* b) {
    if (add_value(a->script_calls, b))
        count_dependency(a->file, b->file, DependencyKind::ScriptPerformsScript);
    run_b_side(b, [a, b] {
        const bool other_file = a->file != b->file;
        if (insert_key(b->script_callers, RefKey{nullptr, a->file, a, other_file}) == ADDED)
            count_dependency(a->file, b->file, DependencyKind::ScriptPerformedByScript);
    });
}

void register_layout_script(LayoutObject* a, ScriptObject* b) {
    add_value(a->layout_button_scripts, LayoutScriptPair{a, b});
    count_dependency(a->file, b->file, DependencyKind::ButtonPerformsScript);
    run_b_side(b, [a, b] {
        insert_key(b->script_button_layouts, RefKey{nullptr, b->file, a, a->file != b->file});
        count_dependency(a->file, b->file, DependencyKind::ScriptPerformedByButton);
    });
}

void register_script_layout(ScriptObject* a, LayoutObject* b) {
    add_value(a->script_layouts, b);
    run_b_side(b, [a, b] { insert_key(b->layout_script_users, RefKey{b, a->file, a}); });
}

} // namespace qv

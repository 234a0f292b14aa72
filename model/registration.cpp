#include "model/registration.h"

#include "diagnostics/reading_task.h"
#include "model/fmp_file.h"
#include "model/objects.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace qv {

namespace {

// While reading, the a-side (the user's own list) is written at once; the b-side (the used
// object's set and the used file's counter) is kept for later, as the used object may belong to
// another file's task: it is kept with the used object's file, whose kept writes run in the order
// of a one-thread run. The user file's counter of a use is counted through `count_dependency`,
// which keeps it with the user's file. On a thread without a task the b-side is entered at once,
// or queued while a `UseBatch` is open.

template <class List, class Value> bool add_value(Owned<List>& list, const Value& value) {
    return list.create(false).add(value);
}

/// The b-side of each kind of use.
enum class UseKind : std::uint8_t {
    CalcField,
    RelationshipField,
    LayoutField,
    ScriptFieldUse,
    ScriptFieldSet,
    FieldRelationship,
    ScriptRelationship,
    LayoutRelationship,
    ScriptCall,
    LayoutScript,
    ScriptLayout,
};

/// A use's b-side, with all an insert reads but the set: taken when the use is registered.
struct PendingUse {
    RefKey key;
    SearchTreeHeader* set;
    FmpFile* user_file;
    FmpFile* used_file;
    UseKind kind;
};

PendingUse pending_use(UseKind kind, ObjectNode* a, ObjectNode* b) {
    auto use = [kind, a, b](SearchTreeHeader* set, const RefKey& key) {
        return PendingUse{key, set, a->file, b->file, kind};
    };
    switch (kind) {
    case UseKind::CalcField:
        return use(static_cast<FieldObject*>(b)->field_calc_users.get(), RefKey{b->file, a});
    case UseKind::RelationshipField:
        return use(static_cast<FieldObject*>(b)->field_relation_users.get(), RefKey{b->file, a});
    case UseKind::LayoutField:
        return use(static_cast<FieldObject*>(b)->field_layout_users.get(), RefKey{b->file, a});
    case UseKind::ScriptFieldUse:
        return use(static_cast<FieldObject*>(b)->field_script_users.get(), RefKey{b->file, a});
    case UseKind::ScriptFieldSet:
        return use(static_cast<FieldObject*>(b)->field_script_setters.get(), RefKey{b->file, a});
    case UseKind::FieldRelationship:
        return use(static_cast<RelationObject*>(b)->relation_field_users.get(), RefKey{a->file, a});
    case UseKind::ScriptRelationship:
        return use(static_cast<RelationObject*>(b)->relation_script_users.get(),
                   RefKey{a->file, a});
    case UseKind::LayoutRelationship:
        return use(static_cast<RelationObject*>(b)->relation_layout_users.get(),
                   RefKey{a->file, a});
    case UseKind::ScriptCall:
        return use(static_cast<ScriptObject*>(b)->script_callers.get(),
                   RefKey{a->file, a, a->file != b->file});
    case UseKind::LayoutScript:
        return use(static_cast<ScriptObject*>(b)->script_button_layouts.get(),
                   RefKey{a->file, a, a->file != b->file});
    case UseKind::ScriptLayout:
        return use(static_cast<LayoutObject*>(b)->layout_script_users.get(), RefKey{a->file, a});
    }
    return use(nullptr, RefKey{});
}

/// Calls `action(set)` with the use's set as its own type; returns what the action returns.
template <class F> FindStatus with_set(const PendingUse& use, F&& action) {
    switch (use.kind) {
    case UseKind::CalcField:
        return action(static_cast<FieldCalcUsers&>(*use.set));
    case UseKind::RelationshipField:
        return action(static_cast<FieldRelationUsers&>(*use.set));
    case UseKind::LayoutField:
        return action(static_cast<FieldLayoutUsers&>(*use.set));
    case UseKind::ScriptFieldUse:
        return action(static_cast<FieldScriptUsers&>(*use.set));
    case UseKind::ScriptFieldSet:
        return action(static_cast<FieldScriptSetters&>(*use.set));
    case UseKind::FieldRelationship:
        return action(static_cast<RelationFieldUsers&>(*use.set));
    case UseKind::ScriptRelationship:
        return action(static_cast<RelationScriptUsers&>(*use.set));
    case UseKind::LayoutRelationship:
        return action(static_cast<RelationLayoutUsers&>(*use.set));
    case UseKind::ScriptCall:
        return action(static_cast<ScriptCallers&>(*use.set));
    case UseKind::LayoutScript:
        return action(static_cast<ScriptButtonLayouts&>(*use.set));
    case UseKind::ScriptLayout:
        return action(static_cast<LayoutScriptUsers&>(*use.set));
    }
    return NOT_FOUND;
}

/// The used file's dependency counter of the use, once the set has answered `status`.
void count_b_side(const PendingUse& use, FindStatus status) {
    FmpFile* a = use.user_file;
    FmpFile* b = use.used_file;
    switch (use.kind) {
    case UseKind::CalcField:
        count_dependency(a, b, DependencyKind::FieldUsedByCalculation);
        return;
    case UseKind::RelationshipField:
        count_dependency(a, b, DependencyKind::FieldMatchedByRelationship);
        return;
    case UseKind::LayoutField:
        count_dependency(a, b, DependencyKind::FieldOnLayout);
        return;
    case UseKind::ScriptFieldUse:
        count_dependency(a, b, DependencyKind::FieldUsedByScript);
        return;
    case UseKind::ScriptFieldSet:
        count_dependency(a, b, DependencyKind::FieldSetByScript);
        return;
    case UseKind::ScriptCall:
        if (status == ADDED)
            count_dependency(a, b, DependencyKind::ScriptPerformedByScript);
        return;
    case UseKind::LayoutScript:
        count_dependency(a, b, DependencyKind::ScriptPerformedByButton);
        return;
    case UseKind::FieldRelationship:
    case UseKind::ScriptRelationship:
    case UseKind::LayoutRelationship:
    case UseKind::ScriptLayout:
        return;
    }
}

void enter_b_side(const PendingUse& use) {
    const FindStatus status =
        with_set(use, [&use](auto& set) { return set.insert(use.key).status; });
    count_b_side(use, status);
}

// An insert into a used-by set reads the set's header in the used object and the nodes on its
// path, which were made at earlier uses and are rarely still in the cache. The queue enters its
// uses in order and asks for the memory of a use some uses before its turn, one step of the path
// at a time (each step reads what the step before asked for): the set's header, its root node,
// then the nodes below it, so that all have arrived when the insert reads them.
constexpr std::size_t queue_capacity = 512;
constexpr std::size_t header_lead = 24;
constexpr std::size_t root_lead = 18;
constexpr std::size_t second_lead = 12;
constexpr std::size_t third_lead = 6;

struct UseQueue {
    int open_batches = 0;
    std::size_t count = 0;
    PendingUse uses[queue_capacity];
};
thread_local UseQueue use_queue;

void load_line(const void* at) {
    __builtin_prefetch(at);
}

/// The lines of a set node: its header and the key after it may spread over two.
void load_node(const SearchTreeNode* node) {
    load_line(node);
    load_line(reinterpret_cast<const char*>(node) + 64);
}

template <class Set> struct OrderOf;
template <class Traits> struct OrderOf<SearchTree<Traits>> {
    static bool less(const RefKey& key, const RefKey& stored) { return Traits::less(key, stored); }
};

/// The two script sets order entries of one file by the referrer's name, which a step reads from
/// the referrer itself.
bool orders_by_referrer(UseKind kind) {
    return kind == UseKind::ScriptCall || kind == UseKind::LayoutScript;
}

/// Asks for the node `depth` steps down the use's path, or with `referrer` for the referrer held
/// by that node; nothing when the path ends sooner or meets the key's own referrer.
void load_path(const PendingUse& use, int depth, bool referrer) {
    with_set(use, [&use, depth, referrer](auto& set) {
        using Set = std::remove_reference_t<decltype(set)>;
        SearchTreeNode* node = set.root;
        for (int step = 0; node != nullptr && step < depth; ++step) {
            const RefKey& stored = Set::payload_of(node);
            if (stored.referrer == use.key.referrer)
                return NOT_FOUND;
            node = OrderOf<Set>::less(use.key, stored) ? node->left : node->right;
        }
        if (node == nullptr)
            return NOT_FOUND;
        const RefKey& stored = Set::payload_of(node);
        if (!referrer) {
            load_node(node);
        } else if (stored.file_record() == use.key.file_record() && stored.referrer != nullptr) {
            // Only referrers of the same file are told apart by name.
            load_line(&stored.referrer->name);
        }
        return NOT_FOUND;
    });
}

/// Asks for what the uses `lead` places after `at` read at each step.
void load_ahead(const UseQueue& queue, std::ptrdiff_t at, std::size_t n) {
    auto use_at = [&queue, at, n](std::size_t lead) -> const PendingUse* {
        const std::ptrdiff_t i = at + static_cast<std::ptrdiff_t>(lead);
        return i >= 0 && static_cast<std::size_t>(i) < n ? &queue.uses[i] : nullptr;
    };
    if (const PendingUse* use = use_at(header_lead))
        load_line(use->set);
    if (const PendingUse* use = use_at(root_lead))
        load_path(*use, 0, false);
    if (const PendingUse* use = use_at(second_lead)) {
        if (orders_by_referrer(use->kind)) {
            load_path(*use, 0, true);
        } else {
            load_path(*use, 1, false);
        }
    }
    if (const PendingUse* use = use_at(third_lead))
        load_path(*use, orders_by_referrer(use->kind) ? 1 : 2, false);
}

void flush_queue(UseQueue& queue) {
    const std::size_t n = queue.count;
    queue.count = 0;
    // The first uses have no earlier ones to give them a lead: their steps run without an insert
    // between them.
    for (std::ptrdiff_t i = -static_cast<std::ptrdiff_t>(header_lead);
         i < static_cast<std::ptrdiff_t>(n); ++i) {
        load_ahead(queue, i, n);
        if (i >= 0)
            enter_b_side(queue.uses[i]);
    }
}

void register_b_side(UseKind kind, ObjectNode* a, ObjectNode* b) {
    if (current_task() != nullptr) {
        run_shared_in(b->file, [kind, a, b] { enter_b_side(pending_use(kind, a, b)); });
        return;
    }
    UseQueue& queue = use_queue;
    if (queue.open_batches == 0) {
        enter_b_side(pending_use(kind, a, b));
        return;
    }
    queue.uses[queue.count++] = pending_use(kind, a, b);
    if (queue.count == queue_capacity)
        flush_queue(queue);
}

} // namespace

UseBatch::UseBatch() {
    ++use_queue.open_batches;
}

UseBatch::~UseBatch() {
    UseQueue& queue = use_queue;
    if (--queue.open_batches == 0)
        flush_queue(queue);
}

void register_calc_field_use(FieldObject* a, FieldObject* b) {
    add_value(a->field_calc_fields, b);
    count_dependency(a->file, b->file, DependencyKind::CalculationUsesField);
    register_b_side(UseKind::CalcField, a, b);
}

void register_relationship_field(RelationObject* a, FieldObject* b) {
    register_b_side(UseKind::RelationshipField, a, b);
}

void register_layout_field(LayoutObject* a, FieldObject* b) {
    add_value(a->layout_fields, b);
    count_dependency(a->file, b->file, DependencyKind::LayoutShowsField);
    register_b_side(UseKind::LayoutField, a, b);
}

void register_script_field_use(ScriptObject* a, FieldObject* b) {
    add_value(a->script_used_fields, b);
    count_dependency(a->file, b->file, DependencyKind::ScriptUsesField);
    register_b_side(UseKind::ScriptFieldUse, a, b);
}

void register_script_field_set(ScriptObject* a, FieldObject* b) {
    if (!is_script_node(a) || !is_field_node(b))
        return;
    add_value(a->script_set_fields, b);
    count_dependency(a->file, b->file, DependencyKind::ScriptSetsField);
    register_b_side(UseKind::ScriptFieldSet, a, b);
}

void register_field_relationship(FieldObject* a, RelationObject* b) {
    add_value(a->field_relations, b);
    register_b_side(UseKind::FieldRelationship, a, b);
}

void register_script_relationship(ScriptObject* a, RelationObject* b) {
    add_value(a->script_relations, b);
    register_b_side(UseKind::ScriptRelationship, a, b);
}

void register_layout_relationship(LayoutObject* a, RelationObject* b) {
    add_value(a->layout_relations, b);
    register_b_side(UseKind::LayoutRelationship, a, b);
}

void register_script_call(ScriptObject* a, ScriptObject* b) {
    if (add_value(a->script_calls, b))
        count_dependency(a->file, b->file, DependencyKind::ScriptPerformsScript);
    register_b_side(UseKind::ScriptCall, a, b);
}

void register_layout_script(LayoutObject* a, ScriptObject* b) {
    add_value(a->layout_button_scripts, b);
    count_dependency(a->file, b->file, DependencyKind::ButtonPerformsScript);
    register_b_side(UseKind::LayoutScript, a, b);
}

void register_script_layout(ScriptObject* a, LayoutObject* b) {
    add_value(a->script_layouts, b);
    register_b_side(UseKind::ScriptLayout, a, b);
}

} // namespace qv

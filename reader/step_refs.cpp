// Script step references: the texts of a step's "Reference" elements, and the registrations of the
// fields, relationships and layouts a script uses.

#include "containers/text_triple.h"
#include "diagnostics/conversions.h"
#include "diagnostics/reporter.h"
#include "html/links/object_links.h"
#include "model/object_ref.h"
#include "model/objects.h"
#include "model/registration.h"
#include "model/script_step.h"
#include "reader/elements.h"
#include "reader/pass2.h"
#include "reader/reference_texts.h"
#include "reader/step_text.h"
#include "settings/categories.h"
#include "settings/tables.h"

#include <string>
#include <utility>

namespace qv {

namespace {

// The step text of an object a script uses: its link (when linked texts are built), then its name
// as plain text. The use is registered (`record`) only when both nodes are objects of their kinds.
template <class Used>
TextTriple note_script_use(ObjectNode* script, ObjectNode* used, ObjectKind kind,
                           Used* (*as_used)(ObjectNode*), void (*record)(ScriptObject*, Used*)) {
    TextTriple result;
    if (linked_texts_wanted())
        result.first = object_link(used, kind, LinkMode::PlaceholderWhenOff, DisplayMode::Name,
                                   detail_panel_link_base);
    if (used != nullptr)
        result.second = result.third = used->name;
    ScriptObject* user = as_script(script);
    Used* object = as_used(used);
    if (user != nullptr && object != nullptr)
        record(user, object);
    return result;
}

} // namespace

TextTriple step_ref_text(ObjectNode* script, const ObjectRef& ref) {
    switch (ref.ref_type) {
    case FUNCTION_REF:
    case FIELD_REF:
        return add_step_reference(current_step, as_script(script), ref);
    case RELATIONSHIP_REF:
        return step_relationship_ref_text(script);
    case LAYOUT_REF:
        return step_layout_ref_text(script);
    case SCRIPT_REF:
        return step_script_ref_text(script);
    case TABLE_REF:
        return step_table_ref_text(script);
    case VALUELIST_REF:
        return step_valuelist_ref_text(script);
    default:
        report_err_warn(815, int_to_string(ref.ref_type)); // fatal
        return TextTriple();
    }
}

TextTriple step_relationship_ref_text(ObjectNode* node) {
    ScriptObject* script = as_script(node);
    if (script == nullptr)
        return TextTriple();

    resolve_reference(current_ref, script->file);
    if (current_ref.relation_node == nullptr)
        return missing_step_object_text(script, current_ref.Name, SCR_ERR);
    return note_script_relation_use(script, current_ref.relation_node);
}

TextTriple note_script_field_set(ObjectNode* script, ObjectNode* field) {
    return note_script_use(script, field, ObjectKind::Field, as_field, register_script_field_set);
}

TextTriple note_script_field_use(ObjectNode* script, ObjectNode* field) {
    return note_script_use(script, field, ObjectKind::Field, as_field, register_script_field_use);
}

TextTriple note_script_relation_use(ObjectNode* script, ObjectNode* relation) {
    return note_script_use(script, relation, ObjectKind::Relation, as_relation,
                           register_script_relationship);
}

TextTriple note_script_layout_use(ObjectNode* script, ObjectNode* layout) {
    return note_script_use(script, layout, ObjectKind::Layout, as_layout, register_script_layout);
}

} // namespace qv

// Pass-2 layout body reader: the fields shown on a layout (with the relationship through which each
// is shown) and the scripts that its "Perform Script" buttons run.

#include "containers/text_triple.h"
#include "diagnostics/conversions.h"
#include "diagnostics/program_state.h"
#include "diagnostics/reporter.h"
#include "html/markup/snippets.h"
#include "model/err_warn_recorder.h"
#include "model/fmp_file.h"
#include "model/layout_field_entries.h"
#include "model/object_ref.h"
#include "model/object_trees.h"
#include "model/objects.h"
#include "model/registration.h"
#include "reader/elements.h"
#include "reader/pass2.h"
#include "reader/reference_lookahead.h"
#include "reader/reference_texts.h"
#include "settings/categories.h"
#include "xml/entities.h"

#include <string_view>

namespace qv {

using namespace std::string_view_literals;

// Set to true by a "Type" leaf of "BUTTON" directly under "Object", and set back only by
// `reset_button_state`, so it covers every later leaf up to that object's end.
constinit thread_local bool in_button_object = false;
constinit thread_local bool button_performs_script = false;
constinit thread_local int layout_fields_read = 0;

// Both flags go back together, so a "Perform Script" command seen on one button cannot make a
// later button's script reference count.
void reset_button_state() {
    in_button_object = false;
    button_performs_script = false;
}

// Tells leaf values from child ends by the text alone. Leaves update the button flags or fill
// `current_ref`. Child ends consume the completed reference, or end a button.
TextTriple layout_detail_element(XmlInputStream& stream, ObjectNode* node, const std::string&,
                                 const std::string& parent_tag, int, const std::string& child_tag,
                                 std::string_view text, WalkPart) {
    if (!text.empty()) {
        // This check comes first, so the "Type" leaf of the object itself already sets the flag
        // that the branches just below read.
        if (parent_tag == "Object"sv && child_tag == "Type"sv)
            in_button_object = (text == "BUTTON"sv);
        if (in_button_object) {
            if (parent_tag == "Object"sv) {
                if (child_tag == "Command"sv)
                    button_performs_script = (text == "Perform Script"sv);
            } else if (parent_tag == "Reference"sv) {
                take_current_reference_member(stream, node, child_tag, text);
            }
        } else if (parent_tag == "Reference"sv) {
            take_current_reference_member(stream, node, child_tag, text);
            // Counts the reference when its "Type" leaf arrives, before the reference ends. Field
            // references inside buttons are not counted.
            if (child_tag == "Type"sv && text == "FIELD_REF"sv)
                ++layout_fields_read;
        }
        return TextTriple();
    }

    TextTriple result;
    if (child_tag == "Reference"sv) {
        result.triple_append(layout_reference_text(node, current_ref));
        // Cleared after each reference, so the next reference's members never mix with this one's.
        clear_object_ref(current_ref);
    } else if (child_tag == "Object"sv) {
        // A button's state ends with its object: what follows is no longer part of the button.
        reset_button_state();
    }
    return result;
}

TextTriple layout_reference_text(ObjectNode* layout, ObjectRef& ref) {
    // Field references are recorded. A script reference counts only if the button's "Command" leaf
    // came before it in the same object. Relationship, layout and value-list references are passed
    // over. Any other type is reported as error 824, which is fatal. The result is always three
    // empty texts.
    switch (ref.ref_type) {
    case FIELD_REF:
        record_layout_field(layout, ref);
        break;
    case SCRIPT_REF:
        if (button_performs_script)
            button_script_ref_text(layout);
        break;
    case RELATIONSHIP_REF:
    case LAYOUT_REF:
    case VALUELIST_REF:
        break;
    default:
        report_err_warn(824, int_to_string(ref.ref_type)); // fatal
        break;
    }
    return TextTriple();
}

void record_layout_field(ObjectNode* node, ObjectRef& ref) {
    LayoutObject* layout = as_layout(node);
    if (layout == nullptr)
        return;

    // The entry is listed only on the layout's page of the HTML report.
    const bool listed = linked_texts_wanted();
    LayoutFieldEntry entry;
    bool relation_missing = false;
    // A named relationship that is not found stops the field lookup. The error text is the whole
    // "Relationship::Name"; for example "Orders::Total" is flagged from 0 over 13 characters.
    if (!ref.RelationshipName.empty()) {
        entry.relation = as_relation(find_reference_relation(layout, layout->file, ref));
        if (entry.relation == nullptr) {
            relation_missing = true;
            if (listed)
                entry.relation_text = ew_span(ref.RelationshipName, SCR_ERR, false);
            std::string error_text = ref.RelationshipName;
            error_text += "::";
            error_text += ref.Name;
            add_layout_err_warn(layout, error_text, SCR_ERR, 0, static_cast<int>(error_text.size()),
                                false);
            if (listed)
                entry.field_text = ew_span(ref.Name, SCR_ERR, false);
        } else {
            register_layout_relationship(layout, entry.relation);
        }
    }
    if (!relation_missing) {
        // The type is forced to FIELD_REF before resolving. The field is sought in the layout's
        // own file, even when a relationship was found.
        ref.ref_type = FIELD_REF;
        resolve_reference(ref, layout->file);
        entry.field = ref.field_node;
        if (entry.field != nullptr) {
            register_layout_field(layout, entry.field);
        } else {
            if (listed)
                entry.field_text = ew_span(ref.Name, SCR_ERR, false);
            add_layout_err_warn(layout, ref.Name, SCR_ERR, 0, static_cast<int>(ref.Name.size()),
                                false);
        }
    }
    // Every reference, found or not, adds one row to the layout's field list when linked texts are
    // wanted.
    if (listed)
        add_layout_field_entry(layout->layout_field_rows.create(), entry);
}

ObjectNode* find_reference_relation(ObjectNode*, FmpFile* file, const ObjectRef& ref) {
    // Returns null when the layout has no file record, so the caller treats the relationship as
    // missing.
    if (!is_file_record(file))
        return nullptr;
    // Relationship names are stored with "&apos;" turned into an apostrophe; so is the name sought.
    return find_relation_by_name(file->relation_tree, unescape_apos(ref.RelationshipName));
}

namespace {
// The reset of this file's program-wide values, run by `reset_program_state`.
[[maybe_unused]] const bool state_reset_registered =
    register_state_reset(StateLayer::reader, reset_pass2_state);
} // namespace

} // namespace qv

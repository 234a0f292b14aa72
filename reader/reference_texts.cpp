/*
 * Builds the three texts of a reference (linked HTML, kept only when linked texts are wanted;
 * plain HTML; plain text) for references met in calculations, script steps and layout buttons.
 * Most functions read the thread's `current_ref`, so the reference must be complete before they
 * run. A field, layout or script reference is first resolved against the file of the object being
 * read. A found target has its use registered. A missing one gets an error or warning recorded on
 * the reading object, with its offset and length marking the unresolved part, and the texts show
 * it in an error span.
 */
#include "reader/reference_texts.h"

#include "diagnostics/reading_task.h"
#include "html/links/object_links.h"
#include "html/markup/snippets.h"
#include "model/err_warn_recorder.h"
#include "model/fmp_file.h"
#include "model/object_ref.h"
#include "model/object_trees.h"
#include "model/objects.h"
#include "model/registration.h"
#include "model/script_step.h"
#include "reader/element_walker.h"
#include "reader/elements.h"
#include "reader/pass2.h"
#include "settings/categories.h"
#include "settings/program_sets.h"
#include "settings/tables.h"
#include "xml/entities.h"
#include "xml/file_names.h"

namespace qv {

namespace {

const std::string bold_open = "<strong>";
const std::string bold_close = "</strong>";
const std::string html_separator = "<strong>::</strong>";

// Only the apostrophe entity is decoded; table and value list references are shown by name and
// never resolved.
TextTriple name_with_apostrophes(const ObjectRef& ref) {
    return TextTriple(unescape_entities(ref.Name, EntitySet::apostrophe));
}

// "<strong>" + FileName + ":" + "</strong>" + Name: how a script reference names a missing script.
std::string missing_script_text(const ObjectRef& ref) {
    // For FileName "Sales" and Name "Print" this gives "<strong>Sales:</strong>Print".
    return bold_open + ref.FileName + ":" + bold_close + ref.Name;
}

// A reference that names a file outside the project leaves its name for the "Missing Files:" list
// of the missing-file category page, in the file tree's form (one entry however the reports spell
// it, HTML as it stands); a reference without a file name names nothing.
void note_missing_file(const ObjectRef& ref) {
    // The name is computed here and captured by value, so the lambda uses none of `ref`.
    if (ref.target_file == nullptr && !ref.FileName.empty())
        run_shared([name = report_file_name_in_tree(ref.FileName)] {
            tree_insert_strings(missing_file_names, name);
        });
}

} // namespace

// ---- Calculations
// --------------------------------------------------------------------------------------

TextTriple calc_function_ref_text(ObjectNode*, const ObjectRef& ref) {
    // Function references are neither resolved nor decoded: the Name is used as it stands.
    return TextTriple(ref.Name);
}

TextTriple calc_table_ref_text(ObjectNode*) {
    return name_with_apostrophes(current_ref);
}

TextTriple calc_valuelist_ref_text(ObjectNode*) {
    return name_with_apostrophes(current_ref);
}

TextTriple calc_field_ref_text(ObjectNode* field, ObjectRef& ref) {
    TextTriple t;
    // Without a field there is nothing to resolve against, so all three texts stay empty.
    if (field == nullptr)
        return t;
    resolve_reference(ref, field->file);
    const bool through_relationship = !ref.RelationshipName.empty();
    // Through a relationship the relationship's texts come first and the field's texts are
    // appended to them.
    if (through_relationship) {
        bool relationship_missing = false;
        t = calc_related_field_text(field, field->file, ref, relationship_missing);
        // With the relationship missing, only the plain Name follows; the field is not reported
        // missing as well, so one error is recorded.
        if (relationship_missing) {
            t.triple_append_text(ref.Name);
            return t;
        }
    }
    if (ref.field_node == nullptr) {
        t.triple_append(calc_missing_field_text(field, ref, through_relationship));
        return t;
    }
    // A resolved field has its use noted, and the returned texts are appended.
    t.triple_append(note_calc_field_use(field, ref.field_node));
    return t;
}

TextTriple missing_field_texts(ObjectNode* recorded, const ObjectRef& ref,
                               const std::string& prefix) {
    TextTriple t;
    // When no target file was resolved, the file name is the part in error. For prefix "x = ",
    // FileName "Inv" and Name "Amt", the error text is "x = Inv:Amt", marked from offset 4 for 3
    // characters.
    if (ref.target_file == nullptr) {
        const std::string file_name = unescape_apos(ref.FileName);
        add_err_warn(recorded, prefix + file_name + ":" + ref.Name, SCR_ERR,
                     static_cast<int>(prefix.size()), static_cast<int>(file_name.size()), false);
        // The names keep the report's entities: they are HTML already and are not encoded again.
        if (linked_texts_wanted())
            t.first = ew_span(file_name, SCR_ERR, false) + "<strong>:</strong>" + ref.Name;
        t.second = file_name + "<strong>:</strong>" + ref.Name;
        t.third = file_name + ":" + ref.Name;
        return t;
    }
    // The file was found but the field was not, so the Name after the prefix is marked instead.
    add_err_warn(recorded, prefix + ref.Name, SCR_ERR, static_cast<int>(prefix.size()),
                 static_cast<int>(ref.Name.size()), false);
    if (linked_texts_wanted())
        t.first = ew_span(ref.Name, SCR_ERR, false);
    t.second = ref.Name;
    t.third = ref.Name;
    return t;
}

TextTriple missing_relationship_texts(ObjectNode* recorded, const ObjectRef& ref) {
    // The error text is "Rel::Name" with only the relationship name marked, from offset 0. The
    // returned texts end at the separator because the caller appends the name.
    add_err_warn(recorded, ref.RelationshipName + "::" + ref.Name, SCR_ERR, 0,
                 static_cast<int>(ref.RelationshipName.size()), false);
    TextTriple t;
    if (linked_texts_wanted())
        t.first = ew_span(ref.RelationshipName, SCR_ERR, false) + html_separator;
    t.second = ref.RelationshipName + html_separator;
    t.third = ref.RelationshipName + "::";
    return t;
}

TextTriple calc_missing_field_text(ObjectNode* field, const ObjectRef& ref,
                                   bool through_relationship) {
    // The body text read so far, plus "Rel::" through a relationship, goes before the name, so the
    // error offsets point past it.
    std::string prefix = current_body_text;
    if (through_relationship)
        prefix += ref.RelationshipName + "::";
    return missing_field_texts(as_field(field), ref, prefix);
}

TextTriple calc_related_field_text(ObjectNode* field, FmpFile* file, const ObjectRef& ref,
                                   bool& relationship_missing) {
    TextTriple t;
    // Pass 1 stores relationship names with "&apos;" decoded; the reference still holds the entity.
    RelationObject* relation =
        file != nullptr
            ? find_relation_by_name(file->relation_tree, unescape_apos(ref.RelationshipName))
            : nullptr;
    if (relation != nullptr) {
        relationship_missing = false;
        if (linked_texts_wanted())
            t.first = object_link_relation(relation, LinkMode::PlaceholderWhenOff,
                                           DisplayMode::Name, detail_panel_link_base) +
                      html_separator;
        t.second = ref.RelationshipName + html_separator;
        t.third = ref.RelationshipName + "::";
        // The relationship is registered only when the reading object is a field; the texts are
        // built either way.
        if (FieldObject* calc_field = as_field(field))
            register_field_relationship(calc_field, relation);
        return t;
    }
    relationship_missing = true;
    return missing_relationship_texts(as_field(field), ref);
}

// ---- Script steps
// --------------------------------------------------------------------------------------

TextTriple missing_step_object_text(ScriptObject* script, const std::string& text, int category) {
    TextTriple t;
    if (linked_texts_wanted())
        t.first = ew_span(text, category, false);
    t.second = text;
    t.third = text;
    // The error text is the step's text so far followed by `text`, and only `text` is marked.
    const std::string& step_text = current_step.second;
    add_script_err_warn(script, step_text + text, category, static_cast<int>(step_text.size()),
                        static_cast<int>(text.size()), false);
    return t;
}

TextTriple step_layout_ref_text(ObjectNode* node) {
    ScriptObject* script = as_script(node);
    if (script == nullptr)
        return {};
    resolve_reference(current_ref, script->file);
    if (current_ref.layout_node != nullptr)
        return note_script_layout_use(script, current_ref.layout_node);
    // A layout that cannot be found is a script error shown under its bare Name.
    return missing_step_object_text(script, current_ref.Name, SCR_ERR);
}

TextTriple step_script_ref_text(ObjectNode* node) {
    ScriptObject* script = as_script(node);
    if (script == nullptr)
        return {};
    resolve_reference(current_ref, script->file);
    if (current_ref.script_node != nullptr)
        return note_script_call(script, current_ref.script_node);
    const std::string reference = missing_script_text(current_ref);
    // A missing script counts as a missing-file warning. Its plain third text drops the bold
    // markup, for example "Sales:Print".
    TextTriple t = missing_step_object_text(script, reference, FILE_MISSG);
    t.third = current_ref.FileName + ":" + current_ref.Name;
    // The file name is listed only when the file itself was not resolved, not when the file was
    // found but the script was not.
    note_missing_file(current_ref);
    return t;
}

TextTriple step_table_ref_text(ObjectNode*) {
    return name_with_apostrophes(current_ref);
}

TextTriple step_valuelist_ref_text(ObjectNode*) {
    return name_with_apostrophes(current_ref);
}

TextTriple note_script_call(ObjectNode* caller, ObjectNode* called) {
    TextTriple t;
    ScriptObject* a = as_script(caller);
    ScriptObject* b = as_script(called);
    if (a == nullptr || b == nullptr)
        return t;
    const bool linked = linked_texts_wanted();
    // The called script's file is named only when it differs from the caller's file and is known.
    if (b->file != a->file && b->file != nullptr) {
        const std::string& file_name = b->file->display_name;
        t.second = bold_open + file_name + ": " + bold_close + "\n";
        if (linked)
            t.first = t.second;
        t.third = file_name + ": ";
    }
    if (linked) {
        // In linked mode the first text gets both the anchor link and a detail-panel link showing
        // the script's ID.
        t.triple_append(anchor_link_script(b, DisplayMode::Name));
        t.first += object_link_script(b, LinkMode::PlaceholderWhenOff, DisplayMode::Id,
                                      detail_panel_link_base);
    } else {
        // The anchor link's second and third texts are the script's display text.
        const TextTriple shown = object_display_text_script(b, DisplayMode::Name);
        t.second += shown.second;
        t.third += shown.third;
    }
    // The call is registered whether or not links are wanted.
    register_script_call(a, b);
    return t;
}

// ---- Layout buttons
// ------------------------------------------------------------------------------------

TextTriple button_script_ref_text(ObjectNode* node) {
    LayoutObject* layout = as_layout(node);
    if (layout == nullptr)
        return {};
    resolve_reference(current_ref, layout->file);
    // Every path returns an empty triple, so the effect is either the registration or the recorded
    // warning.
    if (current_ref.script_node != nullptr) {
        note_layout_button_script(layout, current_ref.script_node);
        return {};
    }
    const std::string reference = missing_script_text(current_ref);
    // The whole bold "File:Name" text is marked from offset 0.
    add_layout_err_warn(layout, reference, FILE_MISSG, 0, static_cast<int>(reference.size()),
                        false);
    note_missing_file(current_ref);
    return {};
}

void note_layout_button_script(ObjectNode* layout_node, ObjectNode* script_node) {
    LayoutObject* layout = as_layout(layout_node);
    ScriptObject* script = as_script(script_node);
    // The pair is registered only when both nodes convert to their kinds; otherwise nothing
    // happens.
    if (layout != nullptr && script != nullptr)
        register_layout_script(layout, script);
}

} // namespace qv

// Pass-2 relationship body reader: the parent match field, the related file and the related match
// field of a relationship, with their registration or the record of what is missing.

#include "containers/text_triple.h"
#include "diagnostics/reading_task.h"
#include "html/markup/snippets.h"
#include "model/err_warn_recorder.h"
#include "model/fmp_file.h"
#include "model/object_ref.h"
#include "model/objects.h"
#include "model/registration.h"
#include "reader/elements.h"
#include "reader/pass2.h"
#include "reader/reference_lookahead.h"
#include "settings/categories.h"
#include "settings/program_sets.h"
#include "xml/file_names.h"

#include <string_view>

namespace qv {

using namespace std::string_view_literals;

namespace {

// "<strong>" + FileName + ": " + "</strong>": the file part of a match field's texts.
std::string file_part(const ObjectRef& ref) {
    std::string part = "<strong>";
    part += ref.FileName;
    part += ": </strong>";
    return part;
}

// FileName + ": " + Name: the plain text of a match field that is not found.
std::string plain_text(const ObjectRef& ref) {
    std::string text = ref.FileName;
    text += ": ";
    text += ref.Name;
    return text;
}

// A match field that is not found in a file that exists (or, for the parent, in any file): the name
// part is marked and recorded as a fatal error of the relationship.
void record_missing_field(const ObjectRef& ref, RelationObject* relation, std::string& html,
                          std::string& text) {
    const std::string part = file_part(ref);
    html = part;
    html += ew_span(ref.Name, SCR_ERR, false);
    text = plain_text(ref);
    std::string error_text = part;
    error_text += ref.Name;
    add_relation_err_warn(relation, error_text, SCR_ERR, static_cast<int>(part.size()),
                          static_cast<int>(ref.Name.size()), false);
}

void read_parent_field(ObjectRef& ref, RelationObject* relation) {
    ref.ref_type = FIELD_REF;
    resolve_reference(ref, relation->master_file());
    FieldObject* field = ref.field_node;
    if (field != nullptr) {
        relation->parent_match_field = field;
        register_relationship_field(relation, field);
    } else {
        relation->parent_match_field = nullptr;
        record_missing_field(ref, relation, relation->parent_match_html.own(),
                             relation->parent_match_text.own());
    }
    // Cleared on both roads, so that the related match field never inherits the parent's members.
    clear_object_ref(ref);
}

void read_child_field(ObjectRef& ref, RelationObject* relation) {
    FmpFile* related = find_file(file_tree_root, report_file_name_in_tree(ref.FileName));
    if (!is_file_record(related)) {
        relation->related_file = nullptr;
        relation->related_match_field = nullptr;
        const std::string part = file_part(ref);
        relation->related_match_html = ew_span(part, FILE_MISSG, false);
        relation->related_match_html += ew_span(ref.Name, FILE_MISSG, false);
        relation->related_match_text = plain_text(ref);
        std::string error_text = part;
        error_text += ref.Name;
        add_relation_err_warn(relation, error_text, FILE_MISSG, 0,
                              static_cast<int>(error_text.size()), false);
        // The file the reference names goes on the list of missing files, as for missing scripts.
        if (!ref.FileName.empty())
            run_shared([name = report_file_name_in_tree(ref.FileName)] {
                tree_insert_strings(missing_file_names, name);
            });
        clear_object_ref(ref);
        return;
    }
    relation->related_file = related;
    ref.ref_type = FIELD_REF;
    resolve_reference(ref, related);
    FieldObject* field = ref.field_node;
    if (field == nullptr) {
        relation->related_match_field = nullptr;
        record_missing_field(ref, relation, relation->related_match_html.own(),
                             relation->related_match_text.own());
    } else {
        relation->related_match_field = field;
        relation->related_file = field->file;
        register_relationship_field(relation, field);
    }
    clear_object_ref(ref);
}

} // namespace

TextTriple relation_detail_element(XmlInputStream& stream, ObjectNode* node, const std::string&,
                                   const std::string&, int, const std::string& child_tag,
                                   std::string_view text, WalkPart) {
    RelationObject* relation = as_relation(node);
    if (child_tag == "ParentField"sv) {
        if (relation != nullptr)
            read_parent_field(current_ref, relation);
    } else if (child_tag == "ChildField"sv) {
        if (relation != nullptr)
            read_child_field(current_ref, relation);
    } else if (!text.empty()) {
        take_current_reference_member(stream, node, child_tag, text);
    }
    return TextTriple();
}

} // namespace qv

// Pass-1 bodies of fields and relationships: the definition rows and the field type number.
#include "containers/text_triple.h"
#include "model/objects.h"
#include "reader/element_walker.h"
#include "reader/elements.h"
#include "reader/pass1_objects.h"
#include "settings/project_settings.h"

namespace qv {

namespace {

// Walks the element's remaining children as the body of an object of `kind` and returns the
// joined display rows.
std::string walk_body(ObjectKind kind, ElementCallback callback, XmlInputStream& stream,
                      ObjectNode* node, const std::string& element_tag) {
    // Nothing reads the body text in this pass, and pass 2 empties it before every body whose
    // references read it; emptying it here keeps it from growing with the whole project.
    current_body_text.clear();
    const ElementNames ends = list_element_ends();
    std::string rows;
    bool more = true;
    while (more)
        rows += walk_elements(kind, callback, stream, node, element_tag, element_tag, 0, more, ends)
                    .first;
    return rows;
}

} // namespace

void read_field_list_body(XmlInputStream& stream, ObjectNode* node) {
    static const std::string field_tag = "Field";
    FieldObject* field = as_field(node);
    std::string rows = walk_body(ObjectKind::Field, field_list_element, stream, node, field_tag);
    if (field == nullptr)
        return;
    if (html_report) // the rows are shown only on the HTML report's pages
        field->body_rows = std::move(rows);
    field->type_number = field_type_from_code(field->type_code);
}

void read_relation_list_body(XmlInputStream& stream, ObjectNode* node) {
    static const std::string relation_tag = "Relation";
    RelationObject* relation = as_relation(node);
    std::string rows =
        walk_body(ObjectKind::Relation, relation_list_element, stream, node, relation_tag);
    if (relation != nullptr && html_report) // shown only on the HTML report's pages
        relation->body_rows = std::move(rows);
}

} // namespace qv

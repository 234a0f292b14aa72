// Pass-2 catalog readers: find each object of a catalog again by its element's ID and Name and hand
// the rest of the element to the body reader of its kind.

#include "containers/text_triple.h"
#include "diagnostics/reporter.h"
#include "model/fmp_file.h"
#include "model/object_ref.h"
#include "model/object_trees.h"
#include "model/objects.h"
#include "reader/catalog_walk.h"
#include "reader/catalogs.h"
#include "reader/element_walker.h"
#include "reader/elements.h"
#include "reader/pass2.h"
#include "xml/tag_navigation.h"

#include <cstdint>

namespace qv {

namespace {

using FindObject = ObjectNode* (*)(FmpFile*, const std::string&, std::int64_t);
using ReadBody = void (*)(XmlInputStream&, FmpFile*, ObjectNode*);

// Finds the object of each element of the catalog again and hands the rest of the element to
// `body`.
void read_catalog(XmlInputStream& stream, FmpFile* file, Catalog catalog, FindObject find,
                  ReadBody body) {
    const std::string& catalog_tag = catalog_table.tag(catalog);
    const std::string& element_tag = catalog_table.element_tag(catalog);
    std::string name;
    std::int64_t id = 0;
    while (next_catalog_element(stream, catalog_tag, element_tag, IdCheck::report, name, id)) {
        ObjectNode* node = find(file, name, id);
        if (node == nullptr)
            report_err_warn(734); // fatal: pass 1 created no such object
        if (node->body_read_in_pass == 2) {
            // A repeat: references, dependencies and errors of the first element count once.
            skip_to_tag(stream, element_tag, CLOSE_TAG);
            continue;
        }
        node->body_read_in_pass = 2;
        body(stream, file, node);
    }
}

void field_body(XmlInputStream& stream, FmpFile*, ObjectNode* node) {
    read_field_body(stream, node);
}

void script_body(XmlInputStream& stream, FmpFile*, ObjectNode* node) {
    read_script_body(stream, node);
}

void relation_body(XmlInputStream& stream, FmpFile*, ObjectNode* node) {
    static const std::string relation_tag = "Relation";
    clear_object_ref(current_ref);
    bool more = true;
    while (more)
        walk_elements(ObjectKind::Relation, relation_detail_element, stream, node, relation_tag,
                      relation_tag, 0, more, relation_detail_ends);
}

void layout_body(XmlInputStream& stream, FmpFile*, ObjectNode* node) {
    static const std::string layout_tag = "Layout";
    FmpFile* owner = node->file;
    clear_object_ref(current_ref);
    reset_button_state();
    bool more = true;
    while (more) {
        walk_layout_elements(layout_detail_element, stream, node, layout_tag, layout_tag, 0, more,
                             layout_detail_ends);
        if (owner != nullptr)
            owner->fields_on_layouts += layout_fields_read;
        layout_fields_read = 0;
    }
    // The button state of this layout ends with it.
    reset_button_state();
}

} // namespace

void read_field_details(XmlInputStream& stream, FmpFile* file) {
    read_catalog(stream, file, Catalog::Field, find_field_object, field_body);
}

void read_relation_details(XmlInputStream& stream, FmpFile* file) {
    read_catalog(stream, file, Catalog::Relation, find_relation_object, relation_body);
}

void read_layout_details(XmlInputStream& stream, FmpFile* file) {
    read_catalog(stream, file, Catalog::Layout, find_layout_object, layout_body);
}

void read_script_details(XmlInputStream& stream, FmpFile* file) {
    read_catalog(stream, file, Catalog::Script, find_script_object, script_body);
}

ObjectNode* find_field_object(FmpFile* file, const std::string&, std::int64_t id) {
    return is_file_record(file) ? find_field_by_id(file->field_tree, id) : nullptr;
}

ObjectNode* find_script_object(FmpFile* file, const std::string&, std::int64_t id) {
    return is_file_record(file) ? find_script_by_id(file->script_tree, id) : nullptr;
}

ObjectNode* find_relation_object(FmpFile* file, const std::string& name, std::int64_t) {
    return is_file_record(file) ? find_relation_by_name(file->relation_tree, name) : nullptr;
}

ObjectNode* find_layout_object(FmpFile* file, const std::string&, std::int64_t id) {
    return is_file_record(file) ? find_layout_by_id(file->layout_tree, id) : nullptr;
}

} // namespace qv

// Pass-2 catalog readers: find each object of a catalog again by its element's ID and Name and hand
// the rest of the element to the body reader of its kind.

#include <cstdint>

#include "containers/text_triple.h"
#include "diagnostics/conversions.h"
#include "diagnostics/reporter.h"
#include "model/fmp_file.h"
#include "model/object_ref.h"
#include "model/object_trees.h"
#include "model/objects.h"
#include "reader/element_walker.h"
#include "reader/elements.h"
#include "reader/pass1.h"
#include "reader/pass2.h"
#include "xml/entities.h"
#include "xml/tag_navigation.h"
#include "xml/tag_reader.h"

namespace qv {

namespace {

const std::string name_id_tags[2] = {"Name", "ID"};

using FindObject = ObjectNode* (*)(FmpFile*, const std::string&, std::int64_t);
using ReadBody = void (*)(XmlInputStream&, FmpFile*, ObjectNode*);

// Reads the ID and Name of the element whose start tag was just read, in either order and at any
// depth inside it. The search ends at the element's own closing tag, exactly as in pass 1: an
// element without both is passed over (false), so pass 2 visits the elements pass 1 created.
bool read_head(XmlInputStream& stream, const std::string& element_tag, std::string& name, std::int64_t& id) {
    bool have_name = false;
    bool have_id = false;
    while (!(have_name && have_id)) {
        int index = 0;
        std::string found;
        if (seek_named_tag(stream, name_id_tags, true, 2, element_tag, index, found)) return false;
        std::string value;
        bool has_amp = false;
        bool has_wide = false;
        if (index == 1) {
            if (!read_value(stream, name_id_tags[1], value, has_amp, has_wide)) report_err_warn(811, "ID");
            if (has_amp || has_wide) report_err_warn(810, "ID", value);
            id = string_to_int64(value);
            have_id = true;
        } else {
            // After a tag inside the value (806, counted) the text read so far is the name.
            read_value(stream, name_id_tags[0], value, has_amp, has_wide);
            name = has_amp ? unescape_entities(value, 2) : value;
            have_name = true;
        }
    }
    return true;
}

void read_catalog(XmlInputStream& stream, FmpFile* file, int index, FindObject find, ReadBody body) {
    const std::string& catalog_tag = catalog_tag_names[index];
    const std::string& element_tag = catalog_element_names[index];
    for (;;) {
        int found_index = 0;
        std::string found;
        if (seek_named_tag(stream, nullptr, false, 0, catalog_tag, found_index, found)) return;
        if (found != element_tag) continue;
        std::string name;
        std::int64_t id = 0;
        if (!read_head(stream, element_tag, name, id)) continue;
        ObjectNode* node = find(file, name, id);
        if (node == nullptr) report_err_warn(734); // fatal: pass 1 created no such object
        body(stream, file, node);
    }
}

void field_body(XmlInputStream& stream, FmpFile*, ObjectNode* node) { read_field_body(stream, node); }

void script_body(XmlInputStream& stream, FmpFile*, ObjectNode* node) { read_script_body(stream, node); }

void relation_body(XmlInputStream& stream, FmpFile*, ObjectNode* node) {
    static const std::string relation_tag = "Relation";
    clear_object_ref(current_ref);
    bool more = true;
    while (more) walk_relation_elements(relation_detail_element, stream, node, relation_tag, relation_tag, 0, more);
}

void layout_body(XmlInputStream& stream, FmpFile*, ObjectNode* node) {
    static const std::string layout_tag = "Layout";
    FmpFile* owner = node->file;
    clear_object_ref(current_ref);
    reset_button_state();
    bool more = true;
    while (more) {
        walk_layout_elements(layout_detail_element, stream, node, layout_tag, layout_tag, 0, more);
        if (owner != nullptr) owner->fields_on_layouts += layout_fields_read;
        layout_fields_read = 0;
    }
    // The button state of this layout ends with it.
    reset_button_state();
}

} // namespace

void read_field_details(XmlInputStream& stream, FmpFile* file, int index) {
    read_catalog(stream, file, index, find_field_object, field_body);
}

void read_relation_details(XmlInputStream& stream, FmpFile* file, int index) {
    read_catalog(stream, file, index, find_relation_object, relation_body);
}

void read_layout_details(XmlInputStream& stream, FmpFile* file, int index) {
    read_catalog(stream, file, index, find_layout_object, layout_body);
}

void read_script_details(XmlInputStream& stream, FmpFile* file, int index) {
    read_catalog(stream, file, index, find_script_object, script_body);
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

// The four pass-1 catalog readers: one algorithm, differing in the object made and in what happens
// to the rest of each element.
#include <cstdint>
#include <string>

#include "diagnostics/conversions.h"
#include "model/fmp_file.h"
#include "model/objects.h"
#include "reader/pass1.h"
#include "reader/pass1_objects.h"
#include "settings/tables.h"
#include "xml/entities.h"
#include "xml/tag_navigation.h"
#include "xml/tag_reader.h"

namespace qv {

namespace {

const std::string name_id_tags[2] = {"Name", "ID"};

// What a catalog reader does with one complete element.
using MakeObject = ObjectNode* (*)(FmpFile*, int, std::int64_t, const std::string&);
using SearchName = void (*)(ObjectNode*);
using ReadRest = void (*)(XmlInputStream&, ObjectNode*);

void skip_layout_rest(XmlInputStream& stream, ObjectNode*) {
    static const std::string layout_tag = "Layout";
    skip_to_tag(stream, layout_tag, CLOSE_TAG);
}

// Reads the Name and ID of the element whose start tag was just read, at any depth inside it and in
// either order. False when the element ends before both were read: it is then dropped silently.
bool read_name_and_id(XmlInputStream& stream, const std::string& element_tag, std::string& name,
                      std::int64_t& id) {
    bool have_name = false;
    bool have_id = false;
    while (!(have_name && have_id)) {
        int index = 0;
        std::string found;
        if (seek_named_tag(stream, name_id_tags, true, 2, element_tag, index, found)) return false;
        std::string value;
        bool has_amp = false;
        bool has_wide = false;
        // After a failed read (806, or the end of the report) the text read so far is the value.
        read_value(stream, name_id_tags[index], value, has_amp, has_wide);
        if (index == 0) {
            name = has_amp ? unescape_entities(value, 2) : value;
            have_name = true;
        } else {
            id = string_to_int64(value);
            have_id = true;
        }
    }
    return true;
}

// Returns the node made, after its creation order, name search and rest of the element are done.
void read_catalog(XmlInputStream& stream, FmpFile* file, int catalog_index, MakeObject make,
                  SearchName search, ReadRest rest) {
    const std::string& element_tag = catalog_element_names[catalog_index];
    const std::string& catalog_tag = catalog_names[catalog_index];
    for (;;) {
        int index = 0;
        std::string found;
        if (seek_named_tag(stream, nullptr, false, 0, catalog_tag, index, found)) return;
        if (found != element_tag) continue;
        std::string name;
        std::int64_t id = 0;
        if (!read_name_and_id(stream, element_tag, name, id)) continue;
        ObjectNode* node = make(file, catalog_index, id, name);
        search(node);
        if (rest != nullptr) rest(stream, node);
    }
}

} // namespace

void read_field_catalog(XmlInputStream& stream, FmpFile* file, int catalog_index) {
    read_catalog(stream, file, catalog_index, add_field, search_field_name, read_field_list_body);
}

void read_relation_catalog(XmlInputStream& stream, FmpFile* file, int catalog_index) {
    read_catalog(stream, file, catalog_index, add_relation, search_relation_name, read_relation_list_body);
}

void read_layout_catalog(XmlInputStream& stream, FmpFile* file, int catalog_index) {
    read_catalog(stream, file, catalog_index, add_layout, search_layout_name, skip_layout_rest);
}

void read_script_catalog(XmlInputStream& stream, FmpFile* file, int catalog_index) {
    // The rest of a script element is passed over by the element search; the script counts are
    // kept by `add_script`.
    read_catalog(stream, file, catalog_index, add_script, search_script_name, nullptr);
}

} // namespace qv

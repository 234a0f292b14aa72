// The four pass-1 catalog readers: one algorithm, differing in the object made and in what happens
// to the rest of each element.
#include "diagnostics/conversions.h"
#include "diagnostics/reporter.h"
#include "model/fmp_file.h"
#include "model/objects.h"
#include "reader/catalog_walk.h"
#include "reader/catalogs.h"
#include "reader/pass1.h"
#include "reader/pass1_objects.h"
#include "settings/tables.h"
#include "xml/tag_navigation.h"

#include <cstdint>
#include <string>

namespace qv {

namespace {

// What a catalog reader does with one complete element.
using MakeObject = ObjectNode* (*)(FmpFile*, std::int64_t, const std::string&);
using SearchName = void (*)(ObjectNode*);
using ReadRest = void (*)(XmlInputStream&, ObjectNode*);

void skip_layout_rest(XmlInputStream& stream, ObjectNode*) {
    static const std::string layout_tag = "Layout";
    skip_to_tag(stream, layout_tag, CLOSE_TAG);
}

// An element whose key the file's tree of its kind already holds (an ID; for a relationship, its
// name) makes no object of its own: warning 204 says so, naming the kind, the key and both names.
void report_repeated_element(Catalog catalog, std::int64_t id, const ObjectNode& kept,
                             const std::string& left_out_name) {
    std::string key = catalog_table.element_tag(catalog);
    key += catalog == Catalog::Relation ? " name" : " ID " + int64_to_string(id);
    report_err_warn(204, key, kept.name, left_out_name);
}

// Makes the object of each element of the catalog, then runs its name search and the reader of the
// rest of the element.
void read_catalog(XmlInputStream& stream, FmpFile* file, Catalog catalog, MakeObject make,
                  SearchName search, ReadRest rest) {
    const std::string& element_tag = catalog_table.element_tag(catalog);
    const std::string& catalog_tag = catalog_table.tag(catalog);
    std::string name;
    std::int64_t id = 0;
    while (next_catalog_element(stream, catalog_tag, element_tag, IdCheck::quiet, name, id)) {
        ObjectNode* node = make(file, id, name);
        if (node->body_read_in_pass == 1) {
            // A repeat keeps the first element's body: its type, name hits and checks count once.
            report_repeated_element(catalog, id, *node, name);
            if (rest != nullptr)
                skip_to_tag(stream, element_tag, CLOSE_TAG);
            continue;
        }
        node->body_read_in_pass = 1;
        search(node);
        if (rest != nullptr)
            rest(stream, node);
    }
}

} // namespace

void read_field_catalog(XmlInputStream& stream, FmpFile* file) {
    read_catalog(stream, file, Catalog::Field, add_field, search_field_name, read_field_list_body);
}

void read_relation_catalog(XmlInputStream& stream, FmpFile* file) {
    read_catalog(stream, file, Catalog::Relation, add_relation, search_relation_name,
                 read_relation_list_body);
}

void read_layout_catalog(XmlInputStream& stream, FmpFile* file) {
    read_catalog(stream, file, Catalog::Layout, add_layout, search_layout_name, skip_layout_rest);
}

void read_script_catalog(XmlInputStream& stream, FmpFile* file) {
    // The rest of a script element is passed over by the element search; the script counts are
    // kept by `add_script`.
    read_catalog(stream, file, Catalog::Script, add_script, search_script_name, nullptr);
}

} // namespace qv

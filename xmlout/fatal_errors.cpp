/*
 * Builds the fatalerrors section of one file's Summary.xml element. write_xml_fatal_errors walks
 * the file's four object trees. Each per-kind visitor passes its object, with the block builder
 * for that kind, to write_object_errors. That function appends one error element per recorded
 * entry to summary_file_text.
 */
#include "xmlout/fatal_errors.h"

#include "diagnostics/conversions.h"
#include "model/fmp_file.h"
#include "model/object_trees.h"
#include "model/objects.h"
#include "settings/tables.h"
#include "xmlout/object_blocks.h"
#include "xmlout/summary_xml.h"
#include "xmlout/xml_text.h"

namespace qv {
namespace {

using BlockBuilder = std::string (*)(const ObjectNode*);

// One `error` element per entry of the object's list, in recording order.
void write_object_errors(const ObjectNode* object, BlockBuilder block) {
    // A null or empty entry list writes nothing.
    const EwEntries* entries = object->ew_entries();
    if (entries == nullptr || entries->empty())
        return;
    for (const FatalErrorEntry& entry : *entries) {
        std::string text = "<error>\n";
        // The block is rebuilt for every entry, so an object with three entries repeats the same
        // block three times.
        text += block(object);
        add_element_line(text, "errorcode", int_to_string(entry.code));
        add_element_line(text, "description", fatal_error_description(entry.code));
        text += "</error>\n\n";
        summary_file_text += text;
    }
}

void write_xml_fatal_errors_script(ScriptObject* script) {
    write_object_errors(script, xml_object_block_script);
}
void write_xml_fatal_errors_field(FieldObject* field) {
    write_object_errors(field, xml_object_block_field);
}
void write_xml_fatal_errors_relation(RelationObject* relation) {
    write_object_errors(relation, xml_object_block_relation);
}
void write_xml_fatal_errors_layout(LayoutObject* layout) {
    write_object_errors(layout, xml_object_block_layout);
}

} // namespace

std::string fatal_error_description(int code) {
    // Only the marker indexes 0 to 3 name a marker; every other code (999) is "other".
    if (code >= 0 && code < static_cast<int>(missing_object_markers.size()))
        return std::string(missing_object_markers[static_cast<std::size_t>(code)]);
    // This text is already escaped for XML. A negative code, or one at or past the marker count,
    // lands here.
    return "&lt;OTHER FATAL ERROR&gt;";
}

void write_xml_fatal_errors(FmpFile* file) {
    // The tags are written even when no object has an entry, which gives an empty section.
    summary_file_text += "<fatalerrors>\n";
    walk_scripts(file->script_tree, write_xml_fatal_errors_script);
    walk_fields(file->field_tree, write_xml_fatal_errors_field);
    walk_relations(file->relation_tree, write_xml_fatal_errors_relation);
    walk_layouts(file->layout_tree, write_xml_fatal_errors_layout);
    summary_file_text += "</fatalerrors>\n";
}

} // namespace qv

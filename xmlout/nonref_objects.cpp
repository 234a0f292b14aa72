/*
 * Builds the nonrefobjects section. write_xml_nonref_objects walks the file's four trees. Each
 * kind's visitor writes an obj element through write_obj, appended to summary_file_text, only for
 * objects its obsolete test accepts.
 */
#include "xmlout/nonref_objects.h"

#include "model/counting.h"
#include "model/fmp_file.h"
#include "model/object_trees.h"
#include "model/objects.h"
#include "xmlout/object_blocks.h"
#include "xmlout/summary_xml.h"

namespace qv {
namespace {

void write_obj(const std::string& block) {
    // The obj element wraps the object block and ends in an empty line; it is assembled locally
    // and appended in one step.
    std::string text = "<obj>\n";
    text += block;
    text += "</obj>\n\n";
    summary_file_text += text;
}

} // namespace

// Separator scripts are listed like any other script; only the file's obsolete count leaves them
// out.
void write_xml_nonref_script(ScriptObject* script) {
    if (is_obsolete_script(*script))
        write_obj(xml_object_block_script(script));
}

void write_xml_nonref_field(FieldObject* field) {
    if (is_obsolete_field(*field))
        write_obj(xml_object_block_field(field));
}

void write_xml_nonref_relation(RelationObject* relation) {
    if (is_obsolete_relation(*relation))
        write_obj(xml_object_block_relation(relation));
}

void write_xml_nonref_layout(LayoutObject* layout) {
    if (is_obsolete_layout(*layout))
        write_obj(xml_object_block_layout(layout));
}

void write_xml_nonref_objects(FmpFile* file) {
    // The section's tags are written even when no object is obsolete.
    summary_file_text += "<nonrefobjects>\n";
    walk_scripts(file->script_tree, write_xml_nonref_script);
    walk_fields(file->field_tree, write_xml_nonref_field);
    walk_relations(file->relation_tree, write_xml_nonref_relation);
    walk_layouts(file->layout_tree, write_xml_nonref_layout);
    summary_file_text += "</nonrefobjects>\n";
}

} // namespace qv

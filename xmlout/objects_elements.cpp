/*
 * Writes the elements of Objects.xml. Each of the four writers builds one object's element in a
 * local string from the shared helpers, then appends it to xml_output_text. open_start_tag leaves
 * the qvid attribute value open so the caller closes the tag itself; this lets a separator script
 * add its own attribute.
 */
#include "xmlout/objects_elements.h"

#include "diagnostics/conversions.h"
#include "model/fmp_file.h"
#include "model/objects.h"
#include "settings/categories.h"
#include "xmlout/objects_xml.h"
#include "xmlout/xml_text.h"

namespace qv {
namespace {

// The start tag up to its second value: "<kind id=\"ID\" qvid=\"N" (the caller closes it).
std::string open_start_tag(const char* kind, const ObjectNode& object) {
    // The id goes through int64_to_string and qvid through int_to_string. qvid and the later sort
    // line both show custom_order.
    std::string text = "<";
    text += kind;
    text += " id=\"";
    text += int64_to_string(object.id);
    text += "\" qvid=\"";
    text += int_to_string(object.custom_order);
    return text;
}

// The two lines every element begins with after its start tag: name and sort.
void add_name_sort(std::string& text, const ObjectNode& object) {
    add_element_line(text, "name", xml_text(object.name));
    add_element_line(text, "sort", int_to_string(object.custom_order));
}

// The err line counts only entries of kind SCR_ERR on the object, not warnings.
void add_err(std::string& text, const ObjectNode& object) {
    add_element_line(text, "err", int_to_string(object.ew_count(SCR_ERR)));
}

} // namespace

void write_xml_field(FieldObject* field) {
    std::string text = open_start_tag("field", *field);
    text += "\">\n";
    add_name_sort(text, *field);
    add_element_line(text, "type", xml_text(field->type_code));
    add_err(text, *field);
    // usedby, uses and setby are copied from counts stored on the field; nothing is recomputed
    // here.
    add_element_line(text, "usedby", int_to_string(field->used_by_count));
    add_element_line(text, "uses", int_to_string(field->uses_count));
    add_element_line(text, "setby", int_to_string(field->set_by_count));
    text += "</field>\n\n";
    xml_output_text += text;
}

void write_xml_relation(RelationObject* relation) {
    std::string text = open_start_tag("rel", *relation);
    text += "\">\n";
    add_name_sort(text, *relation);
    add_err(text, *relation);
    // A relationship's usedby line takes used_by_total, where the other kinds take used_by_count.
    add_element_line(text, "usedby", int_to_string(relation->used_by_total));

    // Each of the three end points is written from the resolved object when its pointer passes the
    // check. Otherwise it is written as 0 with the text stored on the relationship, so an
    // unresolved match field still shows its stored match text.
    const FieldObject* parent = relation->parent_match_field;
    if (is_field_node(parent)) {
        add_element_line(text, "fromfield_id", int64_to_string(parent->id));
        add_element_line(text, "fromfieldname", xml_text(parent->name));
    } else {
        add_element_line(text, "fromfield_id", "0");
        add_element_line(text, "fromfieldname", xml_text(relation->parent_match_text));
    }
    const FmpFile* related = relation->related_file;
    // tofile is the related file's file_number, the same number the file head gives as its qvid.
    if (is_file_record(related)) {
        add_element_line(text, "tofile", int_to_string(related->file_number));
        add_element_line(text, "tofilename", xml_text(related->name));
    } else {
        add_element_line(text, "tofile", "0");
        add_element_line(text, "tofilename", xml_text(relation->related_file_text));
    }
    const FieldObject* related_field = relation->related_match_field;
    if (is_field_node(related_field)) {
        add_element_line(text, "tofieldid", int64_to_string(related_field->id));
        add_element_line(text, "tofieldname", xml_text(related_field->name));
    } else {
        add_element_line(text, "tofieldid", "0");
        add_element_line(text, "tofieldname", xml_text(relation->related_match_text));
    }
    text += "</rel>\n\n";
    xml_output_text += text;
}

void write_xml_layout(LayoutObject* layout) {
    std::string text = open_start_tag("layout", *layout);
    text += "\">\n";
    add_name_sort(text, *layout);
    add_err(text, *layout);
    add_element_line(text, "usedby", int_to_string(layout->used_by_count));
    add_element_line(text, "uses", int_to_string(layout->uses_count));
    text += "</layout>\n\n";
    xml_output_text += text;
}

void write_xml_script(ScriptObject* script) {
    std::string text = open_start_tag("script", *script);
    // A separator keeps only its id and qvid attributes, so its element has no child lines at all.
    if (script->is_separator) {
        text += "\" separator=\"yes\">\n";
    } else {
        text += "\">\n";
        add_name_sort(text, *script);
        add_err(text, *script);
        add_element_line(text, "usedby", int_to_string(script->used_by_count));
        add_element_line(text, "uses", int_to_string(script->uses_count));
        add_element_line(text, "sets", int_to_string(script->sets_count));
    }
    text += "</script>\n\n";
    xml_output_text += text;
}

} // namespace qv

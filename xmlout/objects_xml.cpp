/*
 * Writes Objects.xml. While write_objects_xml walks the file tree, with write_xml_file_objects as
 * visitor, xml_output_text collects every file's section. Only after the walk is the whole text
 * sent to the output file, followed by the root end tag. xml_file_head is also used by the
 * Summary.xml writers.
 */
#include "xmlout/objects_xml.h"

#include "diagnostics/conversions.h"
#include "diagnostics/output_guards.h"
#include "model/fmp_file.h"
#include "model/object_trees.h"
#include "model/report_tree.h"
#include "settings/project_settings.h"
#include "settings/tables.h"
#include "xmlout/objects_elements.h"
#include "xmlout/xml_text.h"

#include <ostream>

namespace qv {

std::string xml_output_text;

std::string xml_file_head(const FmpFile* file) {
    // A pointer that fails the file-record check yields a marker instead of a head, so no name or
    // number is read through it.
    if (!is_file_record(file))
        return "\nINVALID_FILE_POINTER\n";
    std::string head = "<file name=\"";
    head += xml_text(file->name);
    head += "\" qvid=\"";
    head += int_to_string(file->file_number);
    head += "\">\n";
    return head;
}

void write_xml_file_objects(FmpFile* file) {
    xml_output_text += xml_file_head(file);
    xml_output_text += "<fields>\n";
    walk_fields(file->field_tree, write_xml_field);
    xml_output_text += "</fields>\n\n";
    xml_output_text += "<relations>\n";
    walk_relations(file->relation_tree, write_xml_relation);
    xml_output_text += "</relations>\n\n";
    xml_output_text += "<layouts>\n";
    walk_layouts(file->layout_tree, write_xml_layout);
    xml_output_text += "</layouts>\n\n";
    xml_output_text += "<scripts>\n";
    walk_scripts(file->script_tree, write_xml_script);
    xml_output_text += "</scripts>\n\n";
    xml_output_text += "</file>\n\n";
}

void write_objects_xml() {
    const OutputPath output = root_output(objects_xml_name);
    OutputFile out;
    open_output_file(out, output);

    // The head reaches the file before the sections are built: a fatal end during the walk leaves
    // a file that shows which project it was.
    out << "<?xml version=\"1.0\"?>\n";
    out << "<quorvane_objects xmlns=\"" << objects_xml_namespace << "\">\n";
    out << "<reportname>" << xml_text(project_title) << "</reportname>\n" << std::endl;

    // Cleared before the walk so that text left by an earlier build does not end up in this file.
    xml_output_text.clear();
    walk_files(file_tree_root, write_xml_file_objects);

    // The sections reach the file in one write, after all files have been visited.
    out << xml_output_text;
    out << "</quorvane_objects>" << std::endl;
    close_output_file(out, output.path);
}

} // namespace qv

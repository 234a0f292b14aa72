/*
 * Appends one file's element of Summary.xml to summary_file_text. write_xml_file_summary writes
 * the head, then calls the structure, analysis, fatal-error and non-referenced writers in that
 * fixed order, with an empty line after each. write_xml_analysis also resets the file's obsolete
 * count once it has written it, so it must run only once per file in this pass.
 */
#include "xmlout/file_summary.h"

#include "diagnostics/conversions.h"
#include "model/counting.h"
#include "model/fmp_file.h"
#include "xmlout/fatal_errors.h"
#include "xmlout/nonref_objects.h"
#include "xmlout/objects_xml.h"
#include "xmlout/summary_xml.h"
#include "xmlout/xml_text.h"

namespace qv {
namespace {

void add_count(std::string& text, const char* tag, int value) {
    add_element_line(text, tag, int_to_string(value));
}

} // namespace

void write_xml_structure(FmpFile* file) {
    // Every count is copied from a field the file already holds; nothing is counted here.
    std::string text = "<structure>\n";
    add_count(text, "fieldcount", file->field_count);
    add_count(text, "scriptcount", file->script_count);
    add_count(text, "relationcount", file->relation_count);
    add_count(text, "layoutcount", file->layout_count);
    add_count(text, "scriptstepcount", file->script_step_count);
    add_count(text, "fieldonlayoutcount", file->fields_on_layouts);
    text += "</structure>\n";
    summary_file_text += text;
}

void write_xml_analysis(FmpFile* file) {
    // Both start at 0 and are filled by sum_other_file_dependencies before they are written as the
    // two dependency counts.
    int references = 0;
    int files = 0;
    sum_other_file_dependencies(file, references, files);
    std::string text = "<analysis>\n";
    // The error and warning counts are computed from the file's objects at this point, unlike the
    // obsolete count, which is read from the file record.
    add_count(text, "errorcount", file_fatal_error_count(file));
    add_count(text, "warningcount", file_warning_count(file));
    add_count(text, "obsoletecount", file->obsolete_count);
    add_count(text, "dependencyfilecount", files);
    add_count(text, "dependencyreferencecount", references);
    text += "</analysis>\n";
    summary_file_text += text;
    // Shown once here; the obsolete objects page counts the file again for the HTML report.
    file->obsolete_count = 0;
}

void write_xml_file_summary(FmpFile* file) {
    summary_file_text += xml_file_head(file);
    write_xml_structure(file);
    summary_file_text += '\n';
    write_xml_analysis(file);
    summary_file_text += '\n';
    write_xml_fatal_errors(file);
    summary_file_text += '\n';
    write_xml_nonref_objects(file);
    summary_file_text += '\n';
    summary_file_text += "</file>\n\n";
}

} // namespace qv

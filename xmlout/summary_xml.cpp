/*
 * Writes the summary document to its output file in a fixed order. Totals are summed first, then
 * the two head sections are built. Next, a file-tree walk gathers every file's element into the
 * shared summary_file_text, which is written as one block. The search results follow, and they
 * rebuild that same string.
 */
#include "xmlout/summary_xml.h"

#include "diagnostics/output_guards.h"
#include "model/counting.h"
#include "model/fmp_file.h"
#include "model/object_trees.h"
#include "model/report_tree.h"
#include "settings/project_settings.h"
#include "settings/tables.h"
#include "xmlout/file_summary.h"
#include "xmlout/search_results.h"
#include "xmlout/summary_head.h"

#include <ostream>

namespace qv {

std::string summary_file_text;

// Visitor for walk_files: it adds this file's four counts in the index order the analysis summary
// reads, and count_file_obsolete records the file's obsolete count.
void add_file_totals(FmpFile* file) {
    project_totals[0] += file->field_count;
    project_totals[1] += file->relation_count;
    project_totals[2] += file->layout_count;
    project_totals[3] += file->fields_on_layouts;
    count_file_obsolete(file);
}

void sum_project_totals() {
    // Totals start from zero, so calling this again does not add to an earlier sum.
    reset_kind_totals();
    walk_files(file_tree_root, add_file_totals);
}

void write_summary_xml() {
    const OutputPath output = root_output(summary_xml_name);
    OutputFile out;
    open_output_file(out, output);

    sum_project_totals();
    // Built before anything is written: the analysis summary takes the run's time up to here.
    const std::string project_info = write_xml_project_info();
    const std::string analysis_summary = write_xml_analysis_summary();

    out << "<?xml version=\"1.0\"?>\n";
    out << "<quorvane_summary xmlns=\"" << summary_xml_namespace << "\">\n";
    out << project_info << analysis_summary;

    // Cleared so that only this walk's file elements are written.
    summary_file_text.clear();
    walk_files(file_tree_root, write_xml_file_summary);
    out << summary_file_text;

    // The search results reuse `summary_file_text`, so they are built only now.
    out << write_xml_search_results();
    out << "</quorvane_summary>" << std::endl;
    close_output_file(out, output.path);
}

} // namespace qv

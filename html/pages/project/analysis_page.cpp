// "Analysis.html": each file graded on its errors and warnings, its obsolete objects and how much
// the other files depend on it. The obsolete figure is the count that the obsolete objects page
// stored, so this page is written after that one.
#include "html/framework/page_streams.h"
#include "html/pages/project/cell_classes.h"
#include "html/pages/project/page_frames.h"
#include "html/pages/project/project_pages.h"
#include "model/counting.h"
#include "settings/project_settings.h"
#include "settings/tables.h"

namespace qv {

namespace {

void write_graded_cell(const std::string& css_class, const std::string& text) {
    dashboard_stream << td_class_open << css_class << tag_end_string << text << td_close;
}

void write_analysis_row(const FmpFile& file, char row_class) {
    const int errors = file_fatal_error_count(&file);
    const int warnings = file_warning_count(&file);
    int references = 0;
    int files = 0;
    sum_other_file_dependencies(&file, references, files);
    // Only the file cell takes the row class; the figures take their grades.
    dashboard_stream << file_row_start(file, row_class, "top");
    write_graded_cell(error_cell_class(errors, warnings),
                      std::to_string(errors) + " / " + std::to_string(warnings));
    write_graded_cell(obsolete_cell_class(file.obsolete_count),
                      std::to_string(file.obsolete_count));
    write_graded_cell(dependency_cell_class(references),
                      std::to_string(files) + " / " + std::to_string(references));
    dashboard_stream << tr_close << '\n';
}

} // namespace

void write_analysis_page() {
    const std::string path =
        open_file_table_page(analysis_page, "Analysis of ", "Analysis of Project " + project_title,
                             {"File", "Errors/<br/>Warnings", "Obsolete<br/>Objects",
                              "Dependency<br/>(Files / References)"});
    write_file_rows(write_analysis_row);
    end_file_table_page(path);
}

} // namespace qv

// "Dependency.html": per file, how many other files depend on it and the counts of six kinds of
// cross-file use. Kind 9 (this file's scripts setting other files' fields) runs the other way from
// the five others; the page shows it that way round.
#include "html/framework/page_streams.h"
#include "html/pages/project/page_frames.h"
#include "html/pages/project/project_pages.h"
#include "model/counting.h"
#include "settings/project_settings.h"
#include "settings/tables.h"

namespace qv {

namespace {

/// The dependency kinds of the count columns, in column order.
constexpr int shown_kinds[] = {0, 1, 2, 9, 4, 6};

void write_count_cell(char row_class, int count) {
    dashboard_stream << td_class_open << row_class << tag_end_string << count << td_close;
}

void write_dependency_row(const FmpFile& file, char row_class) {
    int references = 0;
    int files = 0;
    sum_other_file_dependencies(&file, references, files);
    dashboard_stream << file_row_start(file, row_class, "middle");
    write_count_cell(row_class, files);
    for (int kind : shown_kinds)
        write_count_cell(row_class, dependency_column_total(&file, kind));
    dashboard_stream << tr_close << '\n';
}

} // namespace

void write_dependency_page() {
    const std::string path = open_file_table_page(
        dependency_page, "Dependencies in ",
        "Dependencies in Project " + project_title +
            "<br/>\n(file-by-file list of dependencies by other files on each given file)",
        {"File", "Used by<br/>External<br/>Files", "Script<br/>Calls from<br/>External<br/>Scripts",
         "Field<br/>References<br/>from External<br/>Scripts",
         "Field<br/>References<br/>from External<br/>Calculated Fields",
         "Script<br/>Settings of<br/>External Fields",
         "Field<br/>Uses by<br/>External<br/>Relations",
         "Field<br/>Appearances<br/>on External<br/>Layouts"});
    write_file_rows(write_dependency_row);
    end_file_table_page(path);
}

} // namespace qv

// "Structure.html": each file's object counts, one row per file. It also recomputes the project
// totals that the dashboard shows, so it runs before the dashboard pages.
#include "html/framework/page_streams.h"
#include "html/pages/project/page_frames.h"
#include "html/pages/project/project_pages.h"
#include "model/counting.h"
#include "settings/project_settings.h"
#include "settings/tables.h"

namespace qv {

namespace {

void write_count_cell(char row_class, int count) {
    dashboard_stream << td_class_open << row_class << tag_end_string << count << td_close;
}

// Separators are known only once pass 2 has read the script bodies, so they are counted here.
int scripts_less_separators(const FmpFile& file) {
    int count = 0;
    file.script_tree.walk([&count](SearchTreeNode* node) {
        if (!ScriptTree::payload_of(node).is_separator)
            ++count;
    });
    return count;
}

void write_structure_row(const FmpFile& file, char row_class) {
    dashboard_stream << file_row_start(file, row_class, "top");
    for (int count : {file.field_count, scripts_less_separators(file), file.relation_count,
                      file.layout_count, file.script_line_count, file.fields_on_layouts})
        write_count_cell(row_class, count);
    dashboard_stream << tr_close << '\n';
    project_totals[0] += file.field_count;
    project_totals[1] += file.relation_count;
    project_totals[2] += file.layout_count;
    project_totals[3] += file.fields_on_layouts;
}

} // namespace

void write_structure_page() {
    const std::string path = open_file_table_page(
        structure_page, "Structure of ", "Structure of Project " + project_title,
        {"File", "Fields", "Scripts", "Relations", "Layouts", "Script<br/>Lines",
         "Fields<br/>on Layouts"});
    reset_kind_totals();
    write_file_rows(write_structure_row);
    end_file_table_page(path);
}

} // namespace qv

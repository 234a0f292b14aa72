/*
 * Writes the shared scaffolding of the project pages onto the single dashboard_stream. Because
 * that stream holds only one page at a time, each open call must be paired with its end call, and
 * the path it returns must be passed back. The summary helpers run in the order open, begin body,
 * heading, end. For the file tables, open_file_table_page writes everything up to the head row,
 * write_file_rows calls the page's row writer with alternating classes, and end_file_table_page
 * closes the table and the file.
 */
#include "html/pages/project/page_frames.h"

#include "diagnostics/output_guards.h"
#include "html/framework/extras_pages.h"
#include "html/framework/page_streams.h"
#include "html/markup/page_markup.h"
#include "model/report_tree.h"
#include "settings/tables.h"

namespace qv {

namespace {

// Style sheets are linked one folder up, inside html_folder. Only the file-table frame uses this
// helper; the summary frame uses write_extras_style_links.
void write_stylesheet_link(std::string_view sheet) {
    dashboard_stream << stylesheet_link_open << up_dir_string << html_folder << "/" << sheet
                     << tag_end_string;
}

} // namespace

// The path is returned so that end_summary_page can name the file it closes after the page body
// has been written.
std::string open_summary_page(std::string_view file_name, std::string_view title) {
    const OutputPath output = extras_output(file_name);
    open_output_or_die(dashboard_stream, output);
    dashboard_stream << html_open << head_open << newline_string;
    write_extras_style_links(dashboard_stream, up_dir_string);
    dashboard_stream << title_start_string << title << title_end_string;
    dashboard_stream << head_close << newline_string << '\n';
    return output.path;
}

// The pagehead span is left open. write_summary_heading closes it after the project title, so
// these two calls must run in this order.
void begin_summary_body() {
    dashboard_stream << body_open << span_class_open << pagehead_class << tag_end_string;
}

void write_summary_heading(std::string_view label) {
    dashboard_stream << label << br_string << project_title << span_end_string << br_string
                     << br_newline_string << '\n';
}

void end_summary_page(const std::string& path) {
    dashboard_stream << hr_string << html_page_end() << '\n';
    close_output_or_die(dashboard_stream, path);
}

char next_row_class(char row_class) {
    return row_class == 'A' ? 'B' : 'A';
}

// title_prefix is followed by title_words with no separator, so title_words carries its own
// trailing space, as in "Analysis of ".
std::string open_file_table_page(std::string_view file_name, std::string_view title_words,
                                 const std::string& heading,
                                 const std::vector<std::string_view>& captions) {
    const OutputPath output = extras_output(file_name);
    open_output_or_die(dashboard_stream, output);
    dashboard_stream << html_open << head_open;
    write_stylesheet_link(core_css);
    write_stylesheet_link(dashboard_css);
    dashboard_stream << title_start_string << title_prefix << title_words << project_title
                     << title_end_string << head_close << '\n';
    dashboard_stream << body_open << "<p class=\"heading\">\n"
                     << heading << para_end_string
                     << "<p class=\"help\">\nClick on a file name in the table for details"
                     << para_end_string << '\n';
    // Captions are written unencoded, which lets callers embed markup such as "<br/>".
    dashboard_stream << table_open << "<tr valign=\"middle\">\n";
    for (std::string_view caption : captions)
        dashboard_stream << td_class_open << "StructureHead" << tag_end_string << caption
                         << td_close;
    dashboard_stream << tr_close << '\n';
    return output.path;
}

// The row class starts at 'A' for each table and alternates per file record: three files give A,
// B, A. The row writer decides which cells use it.
void write_file_rows(FileRowWriter write_row) {
    char row_class = 'A';
    for (const FmpFile* file : files_in_name_order()) {
        write_row(*file, row_class);
        row_class = next_row_class(row_class);
    }
}

// Closes the table opened by open_file_table_page, then writes the page end.
void end_file_table_page(const std::string& path) {
    dashboard_stream << table_close << html_page_end() << '\n';
    close_output_or_die(dashboard_stream, path);
}

// The link always points to the file's f<n>_MainScript frameset, even when script output is off.
// It targets a window named f<n>, so file 3 opens in "f3" and reuses it on later clicks.
std::string file_row_start(const FmpFile& file, char row_class, std::string_view valign) {
    const bool no_details =
        !file.script_output && !file.field_output && !file.relation_output && !file.layout_output;
    const std::string number = std::to_string(file.file_number);
    // valign is inserted raw; the pages pass "top" or "middle".
    std::string row = "<tr valign=\"";
    row += valign;
    row += tag_end_string;
    row += td_class_open;
    row += row_class;
    row += tag_end_string;
    row += href_open;
    row += up_dir_string;
    row += file.folder_name;
    row += "/f" + number + "_MainScript.html";
    row += quote_blank;
    row += "\n class=\"filelink\"  target=\"f" + number;
    row += tag_end_string;
    if (no_details)
        row += "(";
    row += file.display_name;
    if (no_details)
        row += ")";
    row += anchor_end_string;
    row += td_close;
    row += '\n';
    return row;
}

} // namespace qv

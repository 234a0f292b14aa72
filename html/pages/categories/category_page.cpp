/*
 * Writes one error/warning category's list page into the extras folder, and the summary line that
 * links to it. write_ew_page runs in order: it opens the file, writes the head with the searched
 * strings and totals, and adds the missing-files block for FILE_MISSG only. It then writes one
 * section per file from walk_files through ew_file_section, a fallback notice, and finally the
 * footer before closing. entries_written is reset before the walk and decides the notice after it;
 * ew_file_heading and ew_group_label write to the same stream.
 */
#include "html/pages/categories/category_page.h"

#include "containers/string_set.h"
#include "diagnostics/conversions.h"
#include "diagnostics/html_encode.h"
#include "diagnostics/output_guards.h"
#include "html/framework/extras_pages.h"
#include "html/markup/page_markup.h"
#include "model/fmp_file.h"
#include "model/report_tree.h"
#include "settings/categories.h"
#include "settings/program_sets.h"
#include "settings/project_settings.h"
#include "settings/tables.h"
#include "settings/test_strings.h"

#include <memory>
#include <ostream>

namespace qv {

namespace {

constexpr const char* span_titlelable = "<span class=\"titlelable\">\n";
constexpr const char* span_titletext = "<span class=\"titletext\">\n";

// There is no range check, so category must index the ew_anchors and ew_titles tables.
std::string_view anchor_of(int category) {
    return ew_anchors[static_cast<std::size_t>(category)];
}
std::string_view title_of(int category) {
    return ew_titles[static_cast<std::size_t>(category)];
}

// The "Missing Files:" block: every name of `missing_file_names` on its own line, written as the
// set holds it (the reader keeps the report's entities, so the name is encoded once).
void write_missing_files_block(EwListPage& page) {
    std::ostream& out = page.stream;
    out << "<p class=\"pagehead\">Missing Files:<br/>" << '\n';
    out << span_class_open << ew_css_classes[FILE_MISSG] << tag_end_string << '\n';
    walk_string_tree(missing_file_names, [&out](SearchTreeNode* node) {
        out << "&nbsp;&nbsp;&nbsp;" << StringSet::payload_of(node) << br_string << '\n';
    });
    out << span_end_string << para_end_string << '\n';
}

} // namespace

void EwListPage::open_ew_page_file() {
    // The page is named by the category's anchor plus html_suffix; path is kept so the close can
    // name the same file.
    const OutputPath output =
        extras_output(std::string(anchor_of(category)) + std::string(html_suffix));
    path = output.path;
    open_output_file(stream, output);
}

void EwListPage::close_ew_page_file() {
    close_output_file(stream, path);
}

void EwListPage::ew_page_head() {
    // The file must be open before anything is streamed, so the head opens it first.
    open_ew_page_file();
    std::ostream& out = stream;
    out << html_open << head_open << html_title();
    write_extras_style_links(out,
                             std::string(extras_link_base) + std::string(details_folder) + "/");
    out << head_close << body_open << '\n';
    out << "<p class=\"pagehead\">" << title_of(category) << " List:" << para_end_string << '\n'
        << '\n';
    out << span_titlelable << "Looking For:" << span_end_string << br_string << '\n';
    out << span_titletext << '\n';
    std::string encoded;
    // Each of the category's test strings is written HTML-encoded on its own line.
    for (int i = 0; i < ew_test_string_count[category]; ++i) {
        html_encode(encoded, TEST_STRINGS_ew[category][i]);
        out << encoded << br_string << '\n';
    }
    out << span_end_string << '\n';
    out << br_string << span_titlelable << "Found: " << span_end_string << span_titletext
        << int_to_string(ew_occurrence_totals[category]) << " occurrences in "
        << int_to_string(ew_object_totals[category]) << " objects in "
        << int_to_string(ew_file_totals[category]) << " files.";
    out << span_end_string << br_string << br_string << '\n';
}

void EwListPage::ew_file_heading(const FmpFile& file) {
    stream << "<span class=\"pagehead\">\n"
           << file.display_name << span_end_string << br_string << '\n';
}

void EwListPage::ew_group_label(const std::string& label) {
    stream << pagesubhead_open << label << span_end_string << br_string << br_newline_string;
}

void EwListPage::ew_page_end() {
    stream << hr_string << html_page_end() << '\n';
    close_ew_page_file();
}

void EwListPage::write_ew_page() {
    ew_page_head();
    // Reset before the file walk; if it is still zero or less afterwards, the "No ... Detected"
    // notice is written.
    entries_written = 0;
    if (category == FILE_MISSG)
        write_missing_files_block(*this);
    walk_files(file_tree_root, [this](FmpFile* file) { ew_file_section(*this, file); });
    if (entries_written <= 0) {
        stream << "<p class=\"xref1\">- No " << title_of(category) << " Detected -"
               << para_end_string << '\n';
    }
    ew_page_end();
}

void write_ew_category_page(int category) {
    // The page object lives only for this call.
    auto page = std::make_unique<EwListPage>(category);
    page->write_ew_page();
}

std::string ew_summary_line(int category) {
    const int total = ew_occurrence_totals[category];
    std::string line;
    // Counts of 9 or less, negative ones included, get one extra leading &nbsp;. Example: 7 gives
    // "&nbsp;7&nbsp;" and then the link.
    if (total <= 9)
        line += nbsp_string;
    line += int_to_string(total);
    line += nbsp_string;
    line += href_open;
    line += anchor_of(category);
    line += html_suffix;
    // The link opens in the frame named EW_detail.
    line += "\" target=\"EW_detail";
    line += tag_end_string;
    line += title_of(category);
    line += anchor_end_string;
    return line;
}

} // namespace qv

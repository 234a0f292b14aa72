/*
 * Writes one search result page per search term. `write_search_term_page` makes a `SearchPage`
 * that holds the term index and the output stream. `write_search_page` opens the file through
 * `search_page_head`, writes either the not-found paragraph or one section per file through
 * `write_search_file_section`, and then `search_page_tail` closes the file. The file sections read
 * the term from the shared `current_search_term`, not from the page, so that value must be set
 * before the file walk. Every figure shown comes from the project-wide search count arrays,
 * indexed by term.
 */
#include "html/pages/search/search_page.h"

#include "diagnostics/conversions.h"
#include "diagnostics/html_encode.h"
#include "diagnostics/output_guards.h"
#include "diagnostics/text_utilities.h"
#include "html/framework/extras_pages.h"
#include "html/markup/page_markup.h"
#include "model/fmp_file.h"
#include "model/report_tree.h"
#include "model/search_counts.h"
#include "settings/project_settings.h"
#include "settings/tables.h"

#include <memory>
#include <ostream>

namespace qv {

namespace {

// Each kind starts on a new line indented by three non-breaking spaces. `pad_count` goes before
// the digits so that counts of different widths line up.
void write_kind_line(std::ostream& out, int n, const std::string& label) {
    out << br_newline_string << "&nbsp;&nbsp;&nbsp;" << pad_count(n) << int_to_string(n) << label;
}

void write_totals(std::ostream& out, int t) {
    out << "<span class=\"titlelable\">\nFound: " << span_end_string
        << "<span class=\"titletext\">\n"
        << int_to_string(search_total_hits[t]) << " occurrences in ";
    write_kind_line(out, search_relation_name_hits[t], " relation names, ");
    write_kind_line(out, search_field_name_hits[t], " field names, ");
    write_kind_line(out, search_field_calc_hits[t], " field calculations, ");
    write_kind_line(out, search_script_name_hits[t], " script names, ");
    // The script-body count has no line of its own. It sits inside the statement line's label, as
    // in "5 script statements (contained in 2 script bodies), and".
    write_kind_line(out, search_script_statement_hits[t],
                    " script statements (contained in " +
                        int_to_string(search_script_body_hits[t]) + " script bodies), and");
    write_kind_line(out, search_layout_name_hits[t], " layout names");
    out << br_newline_string << "in " << int_to_string(search_files_hit[t]) << " files."
        << span_end_string << br_string << '\n';
}

} // namespace

std::string displayed_search_term(int term_index) {
    std::string shown;
    html_encode_keeping_references(shown, search_strings[term_index]);
    return shown;
}

std::string search_page_name(int term_index) {
    return "SearchString_" + int_to_string(term_index) + std::string(html_suffix);
}

void search_page_head(SearchPage* page, const OutputPath& output) {
    open_output_file(page->page_stream, output);
    std::ostream& out = page->page_stream;
    const int t = page->term_index;
    out << html_open << head_open << html_title() << base_target_open << "Details" << tag_end_string
        << '\n';
    write_extras_style_links(out, up_dir_string);
    out << head_close << body_open << '\n';
    out << "<p class=\"pagehead\">\"" << displayed_search_term(t)
        << "\" Occurrences:" << para_end_string << '\n'
        << '\n';
    // The totals block appears only when the term has at least one hit. A term with none gets just
    // the heading here, and `write_search_page` adds the not-found paragraph.
    if (search_total_hits[t] > 0)
        write_totals(out, t);
}

void search_page_tail(SearchPage* page, const std::string& path) {
    page->page_stream << hr_string << html_page_end() << '\n';
    close_output_file(page->page_stream, path);
}

void write_search_page(SearchPage* page) {
    const int t = page->term_index;
    const OutputPath output = extras_output(search_page_name(t));
    search_page_head(page, output);
    std::ostream& out = page->page_stream;
    // This is the same hit test as in `search_page_head`, so a page gets either the totals and
    // file sections or the not-found paragraph, never both.
    if (search_total_hits[t] < 1) {
        out << "<p class=\"xref1\">- No occurrence of \"" << displayed_search_term(t)
            << "\" detected -" << para_end_string << '\n';
    } else {
        // This must be set before the walk. The file sections and their group writers take the
        // term from `current_search_term`; without it they would mark and filter by whatever term
        // was set last.
        current_search_term = t;
        walk_files(file_tree_root,
                   [page](FmpFile* file) { write_search_file_section(*page, file); });
        out << br_string << '\n';
    }
    search_page_tail(page, output.path);
}

void write_search_term_page(int term_index) {
    // The page object lives only for this call. `search_page_tail` closes its stream inside
    // `write_search_page`, before the object is destroyed.
    auto page = std::make_unique<SearchPage>(term_index);
    write_search_page(page.get());
}

} // namespace qv

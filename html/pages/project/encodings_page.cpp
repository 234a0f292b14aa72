// "HTMLencodings.html": a table of every encoding text the run met (the four markup entities and
// the character references made for non-ASCII characters), so that a user can write search terms
// that find such characters. As its readers expect, the page has no footer and stays unclosed. Its
// head links the style sheets of the other finding pages in the same folder.
#include "diagnostics/output_guards.h"
#include "html/framework/extras_pages.h"
#include "html/framework/page_streams.h"
#include "html/markup/page_markup.h"
#include "html/pages/project/page_frames.h"
#include "html/pages/project/project_pages.h"
#include "model/report_tree.h"
#include "settings/program_sets.h"
#include "settings/tables.h"

namespace qv {

namespace {

void write_encodings_row(SearchTreeNode* node) {
    const std::string& encoding = StringSet::payload_of(node);
    // The second cell shows the encoding's own text: its leading "&" written as "&amp;".
    encodings_stream << tr_open << td_open << encoding << td_close << td_open << "&amp;"
                     << std::string_view(encoding).substr(1) << td_close << tr_close << '\n';
}

} // namespace

void write_encodings_page() {
    const OutputPath output = extras_output(encodings_page_name);
    open_output_file(encodings_stream, output);
    encodings_stream << html_open << head_open;
    write_extras_style_links(encodings_stream, up_dir_string);
    encodings_stream << html_title() << base_target_open << "Details" << tag_end_string
                     << newline_string << head_close << body_open << '\n';
    encodings_stream << "<table border=\"1\" align=\"center\" width=\"40%\">\n<thead>\n"
                        "<th align=\"left\" valign=\"bottom\">Character</th>\n"
                        "<th align=\"left\" valign=\"bottom\">HTML Encoding</th>\n"
                        "</thead>\n<tbody>\n";
    walk_string_tree(encodings_used, write_encodings_row);
    encodings_stream << "</tbody>" << table_close << br_newline_string;
    close_output_file(encodings_stream, output.path);
}

} // namespace qv

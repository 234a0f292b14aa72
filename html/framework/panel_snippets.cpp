/*
 * Builds the fixed pieces of the details and cross-reference panels as plain strings, and writes
 * the section header and the two cascade notes to a stream. Each writer without a stream argument
 * forwards to its stream overload with `xref_panel_stream`. Both notes share the "morecalls"
 * emphasis opener and the closing text, so they look alike on the page.
 */
#include "html/framework/panel_snippets.h"

#include "diagnostics/conversions.h"
#include "html/framework/page_streams.h"
#include "html/links/page_names.h"
#include "model/fmp_file.h"

#include <string_view>

namespace qv {

namespace {

const std::string more_calls_open = "<em class=\"morecalls\">\n";
const std::string note_end = "</em><br/><br/>\n";

// The text between an opening and a closing piece, in one text of its own.
std::string enclosed(std::string_view open, const std::string& text, std::string_view close) {
    // Reserving the summed length lets the three appends fit without growing the string.
    std::string out;
    out.reserve(open.size() + text.size() + close.size());
    out += open;
    out += text;
    out += close;
    return out;
}

} // namespace

// For file 3, stem "S", index 12 and text T, this gives href "f3_S12.html" and the text T. A null
// file leaves out the number, so the href starts with "f_".
std::string prev_next_link(const FmpFile* file, const std::string& stem, int index,
                           const std::string& text) {
    std::string link;
    link.reserve(128);
    link += "<a href=\"f";
    if (file != nullptr)
        append_decimal(link, file->file_number);
    link += '_';
    link += stem;
    // The index follows the stem directly, with no separator.
    append_decimal(link, index);
    link += ".html\" \n class=\"slink_prev_next\" target=\"";
    // The target is the neighbour's cross-reference panel frame, named from the same file as the
    // href.
    append_xref_panel_name(link, file);
    link += "\">\n";
    link += text;
    link += "</a>\n";
    return link;
}

// The caller must add the remaining cells and close the row and the table. An unknown class code
// shows "Unknown" as the kind word.
std::string page_head_cell(int class_code, const std::string& text) {
    std::string cell;
    cell.reserve(256);
    cell += "<table margin-left=\"0%\" width=\"100%\" valign=\"top\" class=\"pagehead\">\n";
    cell += "<colgroup span=\"1\" width=\"30%\" align=\"left\">\n";
    cell += "<colgroup span=\"1\" width=\"70%\" align=\"right\">\n";
    cell += "<tr>\n";
    cell += "<td class=\"pagehead\">\n\n";
    cell += object_kind_text(class_code);
    cell += ' ';
    cell += text;
    cell += "</td>\n";
    return cell;
}

std::string section_header(const std::string& text) {
    return enclosed("<p class=\"sectionheader\">\n", text, "</p>\n");
}

std::string sub_header(const std::string& text) {
    return enclosed("<p><span class=\"subhead\">\n", text, "</span><br/>");
}

void write_section_header(std::ostream& out, const std::string& text) {
    // The header goes after a rule, so every section after the first is set apart by a line.
    out << "\n<hr/>\n" << section_header(text) << '\n';
}

void write_section_header(const std::string& text) {
    write_section_header(xref_panel_stream, text);
}

void write_more_refs_note(std::ostream& out) {
    out << more_calls_open << "(more references at the next level)" << note_end << '\n';
}

void write_more_refs_note() {
    write_more_refs_note(xref_panel_stream);
}

// Unlike the nesting-limit note, this note starts with a break, so it sits on its own line after
// the last entry.
void write_cascade_limit_note(std::ostream& out) {
    out << "<br/>" << more_calls_open
        << "(cascade limit exceeded: processing terminated for this object)" << note_end << '\n';
}

void write_cascade_limit_note() {
    write_cascade_limit_note(xref_panel_stream);
}

} // namespace qv

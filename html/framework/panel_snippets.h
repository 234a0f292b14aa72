#pragma once
/// \file
/// Small pieces shared by the details and cross-reference panels of every object: the prev/next
/// link to a neighbour's frameset, the head table that opens a panel, section and list headers, and
/// the two notes that end a branch of a script or field cascade.
///
/// The string builders return exactly the pieces listed; nothing is encoded (callers pass HTML).
/// The three writers append to the cross-reference panel stream (`xref_panel_stream`, or the stream
/// given) and end the line with a flush.

#include <ostream>
#include <string>

namespace qv {

struct FmpFile;

/// "<a href=\"f<n>_<stem><index>.html\" \n class=\"slink_prev_next\"
/// target=\"f<n>_Detl_Xref_Panel\">\n"
/// + text + "</a>\n".
std::string prev_next_link(const FmpFile* file, const std::string& stem, int index,
                           const std::string& text);
/// Opens the "pagehead" table and its row and writes the first cell: the kind word, a blank and the
/// text. The row and the table stay open.
std::string page_head_cell(int class_code, const std::string& text);
/// "<p class=\"sectionheader\">\n" + text + "</p>\n".
std::string section_header(const std::string& text);
/// "<p><span class=\"subhead\">\n" + text + "</span><br/>" (the paragraph stays open).
std::string sub_header(const std::string& text);

/// "\n<hr/>\n" + `section_header`(text), then the line end.
void write_section_header(std::ostream& out, const std::string& text);
void write_section_header(const std::string& text);
/// The note where a cascade branch reached the nesting limit.
void write_more_refs_note(std::ostream& out);
void write_more_refs_note();
/// The note where a cascade reached the project's output limit.
void write_cascade_limit_note(std::ostream& out);
void write_cascade_limit_note();

} // namespace qv

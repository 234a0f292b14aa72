#pragma once
/// \file
/// The frames the project pages share, all written on `dashboard_stream`:
///
/// - The summary frame of "EW_List.html", "Search_List.html" and "Obsolete_Objs.html": a head with
///   four style sheets and the page's title, a "pagehead" span with a label and the project title,
///   and an end of "<hr/>", the page end and a line end.
/// - The file-table frame of "Structure.html", "Analysis.html" and "Dependency.html": a head with
///   two style sheets, a heading and a help paragraph, a table with a head row of "StructureHead"
///   cells, one row per file (written by the page) and the page end.
///
/// The pages lie in "Details/QuorvaneExtras" (`extras_output`, model/report_tree.h). Nothing
/// inserted is encoded: the project title and display names are stored encoded.

#include "html/framework/extras_pages.h"
#include "model/fmp_file.h"

#include <string>
#include <string_view>
#include <vector>

namespace qv {

// ---- Summary frame
// -------------------------------------------------------------------------------

/// Opens `dashboard_stream` on the page and writes its head; returns the page's path.
std::string open_summary_page(std::string_view file_name, std::string_view title);
/// "<body>\n<span class=\"pagehead\">\n".
void begin_summary_body();
/// label + "<br/>" + project title + "</span><br/><br/>\n" + a line end.
void write_summary_heading(std::string_view label);
/// "<hr/>" + the page end + a line end, then closes the page.
void end_summary_page(const std::string& path);

// ---- File-table frame
// ----------------------------------------------------------------------------

/// The row class that follows `row_class` on the file tables: 'A' gives 'B', anything else 'A'.
char next_row_class(char row_class);

/// Opens `dashboard_stream` on the page and writes everything up to the first row: the head with
/// the title "Quorvane Analysis of " + `title_words` + project title, the heading paragraph
/// `heading` (its text between "<p class=\"heading\">\n" and "</p>\n"), the help line and the head
/// row with one "StructureHead" cell per caption. Returns the page's path.
std::string open_file_table_page(std::string_view file_name, std::string_view title_words,
                                 const std::string& heading,
                                 const std::vector<std::string_view>& captions);
using FileRowWriter = void (*)(const FmpFile& file, char row_class);
/// One row per file record, in ascending case-blind name order, with the row classes 'A', 'B',
/// 'A', ... from the first row on.
void write_file_rows(FileRowWriter write_row);

/// "</table>\n" + the page end + a line end, then closes the page.
void end_file_table_page(const std::string& path);

/// A row's start and its file cell of class `row_class`: the link to the file's script-list
/// frameset, its text the display name, in brackets when none of the file's four detail outputs is
/// on; then a line end.
std::string file_row_start(const FmpFile& file, char row_class, std::string_view valign);

} // namespace qv

#pragma once
/// \file
/// Search result pages: "Details/QuorvaneExtras/SearchString_<t>.html" for every search term t of
/// the project. A page holds the head (the term as its hits show, and, when it was found, the
/// totals by kind of place), then either the paragraph saying the term was found nowhere or one
/// section per file in which it was found (relationships, fields with their formula lines, scripts
/// with their matching step lines, layouts; every occurrence marked), and the page end.
///
/// A page file that cannot be opened or closed ends the run with "Can't open file: " / "Can't
/// close file: " and the path on standard output.

#include "diagnostics/output_file.h"

#include <string>

namespace qv {

struct FmpFile;

/// One search result page while it is written.
struct SearchPage {
    explicit SearchPage(int term) : term_index(term) {}

    int term_index;
    OutputFile page_stream;
};

/// "SearchString_" + the term index + ".html".
std::string search_page_name(int term_index);

/// The term as the pages show it: as it reads in the reports' text where it is found (a reference
/// it holds, "&#233;" or "&amp;", is kept, so it reads "é" or "&"), never as markup.
std::string displayed_search_term(int term_index);

/// Writes the whole page of the page's term.
void write_search_page(SearchPage* page);
/// Opens the page file and writes the head, up to the totals paragraph (when the term has hits).
void search_page_head(SearchPage* page, const OutputPath& output);
/// "<hr/>", the page end and a line end; closes the file.
void search_page_tail(SearchPage* page, const std::string& path);
/// The section of one file on `page` for `current_search_term`.
void write_search_file_section(SearchPage& page, FmpFile* file);

/// Writes the page of one search term through a page object of its own. The report driver calls it
/// for every term, in ascending index order.
void write_search_term_page(int term_index);

} // namespace qv

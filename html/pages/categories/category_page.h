#pragma once
/// \file
/// Error/warning category pages: "Details/QuorvaneExtras/<anchor>.html" for every category from
/// SCR_ERR to MT_TEST that the project switches on. A page holds the head (title, the category's
/// test strings, the project totals), on the FILE_MISSG page the "Missing Files:" block, one
/// section per file in which the category occurs (scripts, fields, relationships, layouts, each
/// object with its link, name and recorded text), the "- No ... Detected -" paragraph when no
/// object is listed, and the page end.
///
/// A page file that cannot be opened or closed ends the run with "Can't open file: " / "Can't
/// close file: " and the path on standard output.

#include "diagnostics/output_file.h"

#include <string>

namespace qv {

struct FmpFile;

/// One category page while it is written.
struct EwListPage {
    explicit EwListPage(int page_category) : category(page_category) {}

    int category;
    OutputFile stream;
    int entries_written = 0; ///< object entries written (missing-file lines do not count)
    std::string path;        ///< set when the file is opened

    /// Writes the whole page, from opening the file to closing it.
    void write_ew_page();
    /// Opens the page file; ends the run when it cannot.
    void open_ew_page_file();
    /// Opens the file and writes the head, up to the "Found: " sentence.
    void ew_page_head();
    /// "<span class=\"pagehead\">\n" + display name + "</span><br/>", line end.
    void ew_file_heading(const FmpFile& file);
    /// "<span class=\"pagesubhead\">\n" + label + "</span><br/><br/>\n" (no flush).
    void ew_group_label(const std::string& label);
    /// "<hr/>", the page end, line end; closes the file.
    void ew_page_end();
    /// Closes the page file; ends the run when it cannot.
    void close_ew_page_file();
};

/// Writes the page of one category (SCR_ERR to MT_TEST) through a page object of its own. The
/// report driver calls it for each category that is switched on; a category that is off gets
/// nothing (an old page stays untouched).
void write_ew_category_page(int category);

/// The section of one file on `page`: nothing when the page's category does not occur in the
/// file. The visitor of the page's file walk.
void ew_file_section(EwListPage& page, FmpFile* file);

/// The line of a category on the error/warning list page: "&nbsp;" when the total is 9 or less,
/// the occurrence total, "&nbsp;" and the link to the category's page in the frame "EW_detail".
std::string ew_summary_line(int category);

} // namespace qv

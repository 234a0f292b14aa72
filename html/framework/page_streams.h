#pragma once
/// \file
/// The program-wide streams of the HTML report's pages. Each stream is constructed closed before
/// `main`, opened on one page at a time and closed before the next page of its kind; the details
/// and cross-reference panels of one object are open together.

#include "diagnostics/output_file.h"

namespace qv {

extern OutputFile list_page_stream;     ///< the object-list page being written
extern OutputFile frameset_stream;      ///< every frameset page (per file and per object)
extern OutputFile dashboard_stream;     ///< project summary, obsolete and dashboard pages
extern OutputFile details_panel_stream; ///< the "_D" panel of the current object
extern OutputFile xref_panel_stream;    ///< the "_X" panel of the current object
extern OutputFile encodings_stream;     ///< "HTMLencodings.html"

} // namespace qv

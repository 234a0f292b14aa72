#pragma once
/// \file
/// "Index2.html": the front end writes the page's beginning; every run appends the page footer and
/// the tags that close the page ("</center>", "</body>", "</html>"). The file is never truncated or
/// read, so each run adds one more footer.

#include <iosfwd>

namespace qv {

/// The text this run appends: the footer and the closing tags, written to `out`.
void write_index2_footer(std::ostream& out);

/// Appends this run's footer and closing tags to "Index2.html" in the report root (created when
/// absent). A failure to open or close it ends the run.
void write_index2_page();

} // namespace qv

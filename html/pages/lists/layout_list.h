#pragma once
/// \file
/// The layout list pages of a file ("Details/File_n/Layout/f<n>_Layouts_<Order>.html"): the same
/// rows (error bullet, used-by count, uses count, ID link, display name) in six orders, written
/// in the order ID, Custom, Name, Err, UsedBy, Uses. A file without layouts gets only the custom
/// page with its notice.

#include <string>

namespace qv {

struct FmpFile;
struct LayoutObject;

/// Writes the six layout list pages of the file (or its one notice page).
void write_layout_lists(FmpFile& file);

/// True when `b`, standing right after `a`, belongs before it on the page sorted by `key`: 0
/// custom order, 1 fatal errors first, 2 used-by count and 3 uses count descending, 5 ID; any
/// other key, and the ties of 1 to 3, by name (case-blind), then ID.
bool layout_rows_out_of_order(const LayoutObject& a, const LayoutObject& b, int key);

/// One row of the layout list table.
std::string layout_list_row(const LayoutObject& layout);

/// The ID link of a row whose file has layout detail pages: to the layout's frameset page in the
/// file's cross-reference frame, ending with an empty line.
std::string layout_details_link(const LayoutObject& layout);

} // namespace qv

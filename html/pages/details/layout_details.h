#pragma once
/// \file
/// The detail pages of a layout ("Details/File_n/Layout/f<n>_L<k>.html", "..._D.html",
/// "..._X.html"): the frameset; the details panel with the name table and one row per field shown
/// on the layout (the relationship it is shown through and the field, as links, or the marked
/// names of what was not found); the cross-reference panel with the scripts that go to the layout
/// and the fields, relationships and button scripts it uses.

#include <string>

namespace qv {

struct LayoutObject;
struct LayoutFieldEntry;

/// Writes the three pages of the layout (the detail dispatcher's layout step).
void write_layout_details(LayoutObject* layout);

/// The table start, the name, ID and spacer rows and the column heads, and an empty line; the
/// table stays open.
std::string layout_name_table(const LayoutObject& layout);

/// One row of the fields-on-layout table.
std::string layout_field_row(const LayoutFieldEntry& entry);

} // namespace qv

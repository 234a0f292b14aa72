#pragma once
/// \file
/// The four frameset pages of each FileMaker file ("f<n>_MainScript.html", "..._MainField.html",
/// "..._MainRelation.html", "..._MainLayout.html" in "Details/File_<n>/"), written while the
/// project file is read: the file's custom-order object list on the left (340 pixels), the blank
/// page on the right, where the detail pages open. A page that cannot be opened or closed ends the
/// run.

namespace qv {

struct FmpFile;

/// Writes the file's frameset pages for Script, Field, Relation and Layout, in this order.
void write_file_framesets(FmpFile& file);

/// Writes one frameset page; `kind` is RELATION_KIND, FIELD_KIND, SCRIPT_KIND or LAYOUT_KIND.
void write_kind_frameset(FmpFile& file, int kind);

} // namespace qv

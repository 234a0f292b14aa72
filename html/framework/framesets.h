#pragma once
/// \file
/// The four frameset pages of each FileMaker file ("f<n>_MainScript.html", "..._MainField.html",
/// "..._MainRelation.html", "..._MainLayout.html" in "Details/File_<n>/"), written while the
/// project file is read: the file's custom-order object list on the left (340 pixels), the blank
/// page on the right, where the detail pages open. A page that cannot be opened or closed ends the
/// run.

#include "model/object_kind.h"

#include <iosfwd>

namespace qv {

struct FmpFile;

/// Writes the file's frameset pages for Script, Field, Relation and Layout, in this order.
void write_file_framesets(FmpFile& file);

/// Writes the frameset page of one kind into its file.
void write_kind_frameset(FmpFile& file, ObjectKind kind);
/// The same, for a kind index (`RELATION_KIND`, `FIELD_KIND`, `SCRIPT_KIND`, `LAYOUT_KIND`);
/// nothing for any other index.
void write_kind_frameset(FmpFile& file, int kind_index);

/// The text of the frameset page of one kind, written to `out`.
void write_kind_frameset_page(const FmpFile& file, ObjectKind kind, std::ostream& out);

} // namespace qv

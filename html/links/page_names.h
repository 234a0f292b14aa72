#pragma once
/// \file
/// Page names of objects and files: kind words and letters, a file's cross-reference frame name,
/// and every object's page stem ("3_F12": file number, "_", kind letter, custom-order number) and
/// frameset page file ("f3_F12.html").
///
/// The stem and page file of a relationship take its master file; the other kinds their owning
/// file. The builders only read the model; a null node gives the empty text.

#include "model/object_kind.h"

#include <string>

namespace qv {

struct FmpFile;
struct ObjectNode;

/// The kind letter of a class code ("S", "F", "R", "L"); "Z" for a code of no kind.
std::string kind_letter(int class_code);
/// The kind word of a class code ("Script", "Field", "Relation", "Layout"), also the folder of the
/// kind's detail pages; "Unknown" for a code of no kind.
std::string object_kind_text(int class_code);
/// "f" + the file number + "_Detl_Xref_Panel": the frame of the file's framesets in which object
/// framesets open.
std::string xref_panel_name(const FmpFile* file);

/// The file that names an object's pages: the owning file (a relationship's master file).
const FmpFile* object_file(const ObjectNode* node);

/// The object's page stem and frameset page file, for an object of `kind`.
std::string object_page_stem(const ObjectNode* node, ObjectKind kind);
std::string object_page_file(const ObjectNode* node, ObjectKind kind);

std::string object_page_stem_field(const ObjectNode* field);
std::string object_page_stem_relation(const ObjectNode* relation);
std::string object_page_stem_script(const ObjectNode* script);
std::string object_page_stem_layout(const ObjectNode* layout);

/// "f" + the stem + ".html": the object's frameset page in its kind's folder.
std::string object_page_file_field(const ObjectNode* field);
std::string object_page_file_relation(const ObjectNode* relation);
std::string object_page_file_script(const ObjectNode* script);
std::string object_page_file_layout(const ObjectNode* layout);

/// The cross-reference frame name, page stem and frameset page file appended to `out`: for the
/// builders that put many of them into one text.
void append_xref_panel_name(std::string& out, const FmpFile* file);
void append_object_page_stem(std::string& out, const ObjectNode* node, ObjectKind kind);
void append_object_page_file(std::string& out, const ObjectNode* node, ObjectKind kind);

} // namespace qv

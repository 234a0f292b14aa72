#pragma once
/// \file
/// The `nonrefobjects` section of a file element of "Summary.xml": one `obj` element (the object
/// block, then an empty line) for every object the obsolete tests find obsolete: scripts
/// (separators included), then fields, relationships and layouts, each kind in tree order.

namespace qv {

struct FmpFile;
struct ScriptObject;
struct FieldObject;
struct RelationObject;
struct LayoutObject;

/// Appends the file's whole section to `summary_file_text`.
void write_xml_nonref_objects(FmpFile* file);
void write_xml_nonref_script(ScriptObject* script);
void write_xml_nonref_field(FieldObject* field);
void write_xml_nonref_relation(RelationObject* relation);
void write_xml_nonref_layout(LayoutObject* layout);

} // namespace qv

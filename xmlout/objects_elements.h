#pragma once
/// \file
/// The four element writers of "Objects.xml": each appends one object's element, followed by an
/// empty line, to `xml_output_text`. They are the visitors of the object-tree walks, read the
/// finished model (after reference counting) and change nothing in it. Names and texts go through
/// `xml_text`; IDs through `int64_to_string`, other numbers through `int_to_string`.
///
/// - field: `<field id qvid>`, then name, sort, type, err (SCR_ERR occurrences), usedby, uses,
/// setby.
/// - rel: `<rel id qvid>`, then name, sort, err, usedby, fromfield_id, fromfieldname, tofile,
///   tofilename, tofieldid, tofieldname; an unresolved match field or related file gives "0" and
///   the relationship's stored text.
/// - layout: `<layout id qvid>`, then name, sort, err, usedby, uses.
/// - script: `<script id qvid>` with name, sort, err, usedby, uses, sets; a separator script is
///   only `<script id qvid separator="yes">` and its end tag.

namespace qv {

struct FieldObject;
struct RelationObject;
struct LayoutObject;
struct ScriptObject;

void write_xml_field(FieldObject* field);
void write_xml_relation(RelationObject* relation);
void write_xml_layout(LayoutObject* layout);
void write_xml_script(ScriptObject* script);

} // namespace qv

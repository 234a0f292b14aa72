#pragma once
/// \file
/// Pass-1 object creation, name checks and name search, and the pass-1 body readers of fields and
/// relationships.
///
/// `add_field`, `add_relation`, `add_layout` and `add_script` find the object in its file's tree of
/// the kind (fields, layouts, scripts by ID; relationships by exact name) or store a new one, give
/// it its creation order (the node's serial, kept when found again), set the file's count of the
/// kind to the tree's node count, allocate its member containers and, for fields and relationships,
/// record a leading/trailing blank (LDG_TRLG_BLNK) or an embedded period (EMB_PER) in the name.
/// They never return null: a failed store is fatal error 708. An element met again (same key)
/// yields the stored object unchanged (its creation order and the file's count stay as they were,
/// and its name is not checked again).
///
/// The name searches mark every search term found in the object's name and count one hit per term.

#include <cstdint>
#include <string>

namespace qv {

class XmlInputStream;
struct FmpFile;
struct ObjectNode;

/// The tree is the file's tree of the kind.
ObjectNode* add_field(FmpFile* file, std::int64_t id, const std::string& name);
ObjectNode* add_relation(FmpFile* file, std::int64_t id, const std::string& name);
ObjectNode* add_layout(FmpFile* file, std::int64_t id, const std::string& name);
ObjectNode* add_script(FmpFile* file, std::int64_t id, const std::string& name);

/// Name searches: kinds 3 (field), 5 (relationship, counted for its master file), 6 (layout) and
/// 0 (script).
void search_field_name(ObjectNode* field);
void search_relation_name(ObjectNode* relation);
void search_layout_name(ObjectNode* layout);
void search_script_name(ObjectNode* script);

/// Pass-1 bodies: walk the rest of the element (behind its Name and ID) through its closing tag,
/// keep the walk's rows as `body_rows` (only while the HTML report, their one reader, is on) and,
/// for a field, set `type_number` from `type_code`.
void read_field_list_body(XmlInputStream& stream, ObjectNode* field);
void read_relation_list_body(XmlInputStream& stream, ObjectNode* relation);

} // namespace qv

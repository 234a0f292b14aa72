#pragma once
/// \file
/// The object block that names one object in the fatal errors, non-referenced objects and search
/// results of "Summary.xml": four lines `<type>` (the kind word), `<id>`, `<qvid>` (the custom
/// order number) and `<name>` (through `xml_text`), each ending in a line end. A null node or a
/// node of another kind gives "\nINVALID_OBJECT_POINTER\n" in place of the block.

#include <string>

namespace qv {

struct ObjectNode;

std::string xml_object_block_relation(const ObjectNode* node);
std::string xml_object_block_field(const ObjectNode* node);
std::string xml_object_block_script(const ObjectNode* node);
std::string xml_object_block_layout(const ObjectNode* node);

} // namespace qv

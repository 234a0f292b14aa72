/*
 * Produces the object block used in Summary.xml entries. The four public builders differ only in
 * the kind they pass to object_block, which checks the node against that kind.
 */
#include "xmlout/object_blocks.h"

#include "diagnostics/conversions.h"
#include "model/objects.h"
#include "xmlout/xml_text.h"

namespace qv {
namespace {

std::string object_block(const ObjectNode* node, ObjectKind kind) {
    // The class code must match the kind's. Passing a field node to the relation builder therefore
    // yields the marker text, never a block with the wrong type word.
    if (node == nullptr || node->class_code != class_code_of(kind))
        return "\nINVALID_OBJECT_POINTER\n";
    std::string block;
    add_element_line(block, "type", std::string(kind_facts(kind).lower_word));
    add_element_line(block, "id", int64_to_string(node->id));
    add_element_line(block, "qvid", int_to_string(node->custom_order));
    add_element_line(block, "name", xml_text(node->name));
    return block;
}

} // namespace

std::string xml_object_block_relation(const ObjectNode* node) {
    return object_block(node, ObjectKind::Relation);
}
std::string xml_object_block_field(const ObjectNode* node) {
    return object_block(node, ObjectKind::Field);
}
std::string xml_object_block_script(const ObjectNode* node) {
    return object_block(node, ObjectKind::Script);
}
std::string xml_object_block_layout(const ObjectNode* node) {
    return object_block(node, ObjectKind::Layout);
}

} // namespace qv

#pragma once
/// \file
/// Fields on a layout: one `LayoutFieldEntry` per distinct field reference of the layout's body,
/// kept in the layout's `fields_on_layout` list in the order of first occurrence.

#include <string>

namespace qv {

struct ObjectNode;

/// One field shown on a layout. A null node means the relationship (or field) named was not found;
/// its text then stands in its place (the marked name), and is empty where nothing was named.
struct LayoutFieldEntry {
    ObjectNode* relation = nullptr;
    std::string relation_text;
    ObjectNode* field = nullptr;
    std::string field_text;
};

/// Equal when both node pointers are equal and, where a pointer is null, the corresponding texts are
/// equal byte for byte.
bool id_or_name_pair_equal(const LayoutFieldEntry& a, const LayoutFieldEntry& b);

} // namespace qv

#pragma once
/// \file
/// Fields on a layout: the layout's `layout_field_rows` list (type `LayoutFieldRows`, entries
/// `LayoutFieldEntry`, both in model/objects.h) keeps one entry per distinct field reference of the
/// layout's body, in the order of first occurrence. Two entries are equal when both node pointers
/// are equal and, where a pointer is null, the text beside it is equal too
/// (`id_or_name_pair_equal`).

#include "model/objects.h"

namespace qv {

/// Appends a copy of the entry at the tail (the count grows by one) and returns true, unless the
/// list refuses duplicates and holds an equal entry: then nothing changes and the result is false.
bool add_layout_field_entry(LayoutFieldRows& list, const LayoutFieldEntry& entry);

} // namespace qv

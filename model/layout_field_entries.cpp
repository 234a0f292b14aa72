#include "model/layout_field_entries.h"

namespace qv {

// Whether duplicates are refused is left to the list's own `add`.
bool add_layout_field_entry(LayoutFieldRows& list, const LayoutFieldEntry& entry) {
    return list.add(entry);
}

} // namespace qv

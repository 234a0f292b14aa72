#pragma once
/// \file
/// The field list pages of a file: nine pages ("f<n>_Fields_<Order>.html" in its "Field" folder)
/// written in the order ID, custom order, name, errors, used-by, uses, "GTL" (name order, linked
/// from no head), set-by and type; or, for a file without fields, only the custom-order page with
/// its notice. The rows come from `field_list_row` (html/framework/field_rows.h).

namespace qv {

struct FmpFile;
struct FieldObject;

/// True when `b`, standing right after `a`, belongs before it under `key`: 0 custom order, 1 the
/// fields with a fatal error first, 2 used-by, 3 uses and 8 set-by counts descending, 5 ID, 9 type
/// number ascending; ties and every other key: name without case, then ID.
bool field_list_out_of_order(const FieldObject& a, const FieldObject& b, int key);

void write_field_lists(FmpFile& file);

} // namespace qv

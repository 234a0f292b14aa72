#include "html/pages/lists/field_list.h"

#include "html/framework/field_rows.h"
#include "html/pages/lists/sorted_list_pages.h"
#include "model/fmp_file.h"
#include "model/objects.h"
#include "settings/categories.h"

#include <array>

namespace qv {

namespace {

constexpr std::array<std::string_view, 9> writing_order = {
    "_Fields_ID.html",  "_Fields_Custom.html", "_Fields_Name.html",
    "_Fields_Err.html", "_Fields_UsedBy.html", "_Fields_Uses.html",
    "_Fields_GTL.html", "_Fields_SetBy.html",  "_Fields_Type.html",
};

} // namespace

bool field_list_out_of_order(const FieldObject& a, const FieldObject& b, int key) {
    switch (key) {
    case 8:
        return counts_out_of_order(a.set_by_count, b.set_by_count, a, b);
    case 9:
        if (a.type_number != b.type_number)
            return a.type_number > b.type_number;
        return names_out_of_order(a, b);
    default:
        return shared_out_of_order(a, b, key);
    }
}

// The rows are every field of the file's tree (its node count, not a count that a repeated ID in
// the report could have left smaller, so no field is ever left out).
void write_field_lists(FmpFile& file) {
    if (file.field_tree.node_count < 1) {
        write_empty_list_page(file, field_list_table);
        return;
    }
    std::vector<const FieldObject*> rows =
        collect_list_rows(file.field_tree, [](const FieldObject&) { return true; });
    write_sorted_list_pages<FieldObject>(file, field_list_table, writing_order, rows,
                                         field_list_out_of_order, field_list_row);
}

} // namespace qv

#include "html/pages/lists/layout_list.h"

#include "diagnostics/conversions.h"
#include "html/framework/object_links.h"
#include "html/framework/page_names.h"
#include "html/pages/lists/object_list.h"
#include "model/fmp_file.h"
#include "model/objects.h"

#include <array>
#include <string_view>

namespace qv {

namespace {

// The pages in the order they are written; each takes its sort key from the layout table. The ID
// page comes first, so its sort leaves the rows in the walk's (ascending ID) order.
constexpr std::array<std::string_view, 6> layout_page_order = {
    "_Layouts_ID.html",  "_Layouts_Custom.html", "_Layouts_Name.html",
    "_Layouts_Err.html", "_Layouts_UsedBy.html", "_Layouts_Uses.html",
};

bool has_fatal_error(const LayoutObject& layout) {
    const auto& flags = layout.ew_flags;
    return flags[SCR_ERR];
}

} // namespace

bool layout_rows_out_of_order(const LayoutObject& a, const LayoutObject& b, int key) {
    switch (key) {
    case 0:
        return a.custom_order > b.custom_order;
    case 1:
        if (has_fatal_error(a) != has_fatal_error(b))
            return has_fatal_error(b);
        return names_out_of_order(a, b);
    case 2:
        return counts_out_of_order(a.used_by_count, b.used_by_count, a, b);
    case 3:
        return counts_out_of_order(a.uses_count, b.uses_count, a, b);
    case 5:
        return a.id > b.id;
    default:
        return names_out_of_order(a, b);
    }
}

std::string layout_details_link(const LayoutObject& layout) {
    return details_id_link(layout, ObjectKind::Layout);
}

std::string layout_list_row(const LayoutObject& layout) {
    std::string row = "<tr class=\"scriptlist\"  valign=\"top\">\n\n<td class=\"scriptErrNum\">";
    if (has_fatal_error(layout))
        row += "&bull;";
    row += "</td>\n<td>\n" + int_to_string(layout.used_by_count) + "</td>\n<td>\n" +
           int_to_string(layout.uses_count) + "</td>\n";
    if (layout.file != nullptr && layout.file->layout_output)
        row += "<td>\n" + layout_details_link(layout) + "</td>\n";
    else
        row += placeholder_id_cell(layout, ObjectKind::Layout);
    row += "<td>\n" + layout.display_name + "</td>\n</tr>\n";
    return row;
}

void write_layout_lists(FmpFile& file) {
    const ListTable& table = layout_list_table;
    if (object_count(file.layout_tree) < 1) {
        write_empty_list_page(file, table);
        return;
    }
    auto rows = collect_list_rows(file.layout_tree, [](const LayoutObject&) { return true; });
    for (std::string_view suffix : layout_page_order) {
        const ListPage* page = find_list_page(table, suffix);
        if (page == nullptr)
            continue;
        sort_list_rows<LayoutObject>(rows, page->sort_key, layout_rows_out_of_order);
        write_list_rows_page<LayoutObject>(file, table, suffix, rows, layout_list_row);
    }
}

} // namespace qv

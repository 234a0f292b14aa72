/*
 * Builds the layout list rows and writes a file's six layout list pages through the shared
 * sorted-page writer. Layouts add no sort keys of their own, so their order is exactly the shared
 * order. A row's ID cell links to detail pages only when the layout's file writes them.
 */
#include "html/pages/lists/layout_list.h"

#include "diagnostics/conversions.h"
#include "html/links/object_links.h"
#include "html/links/page_names.h"
#include "html/pages/lists/object_list.h"
#include "html/pages/lists/sorted_list_pages.h"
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

// The SCR_ERR flag gives both the row's bullet and the place of the layout under key 1 of the
// shared order.
bool has_fatal_error(const LayoutObject& layout) {
    return layout.ew_flag(SCR_ERR);
}

} // namespace

bool layout_rows_out_of_order(const LayoutObject& a, const LayoutObject& b, int key) {
    return shared_out_of_order(a, b, key);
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
    // The details link needs both a file and that file's layout output. A null file falls to the
    // placeholder cell as well.
    if (layout.file != nullptr && layout.file->layout_output)
        row += "<td>\n" + layout_details_link(layout) + "</td>\n";
    else
        row += placeholder_id_cell(layout, ObjectKind::Layout);
    row += "<td>\n" + layout.display_name() + "</td>\n</tr>\n";
    return row;
}

void write_layout_lists(FmpFile& file) {
    const ListTable& table = layout_list_table;
    // The count here comes from object_count, where the other kinds' writers read the tree's
    // node_count. Below one, the notice page replaces all six list pages.
    if (object_count(file.layout_tree) < 1) {
        write_empty_list_page(file, table);
        return;
    }
    auto rows = collect_list_rows(file.layout_tree, [](const LayoutObject&) { return true; });
    write_sorted_list_pages<LayoutObject>(file, table, layout_page_order, rows,
                                          layout_rows_out_of_order, layout_list_row);
}

} // namespace qv

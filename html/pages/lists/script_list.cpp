/*
 * Writes a file's script list pages with its own sequence instead of the shared sorted-page
 * writer. The custom page lists every script, separators included. A second collection without
 * separators is then written in walk order and re-sorted for the remaining pages, taken in table
 * entries 6, 1, 2, 3, 4. Row texts are built once from the full collection, so both collections
 * read the same map.
 */
#include "html/pages/lists/script_list.h"

#include "diagnostics/conversions.h"
#include "diagnostics/text_utilities.h"
#include "html/links/object_links.h"
#include "html/links/page_names.h"
#include "html/pages/lists/object_list.h"
#include "model/objects.h"

namespace qv {

namespace {

std::string count_cell(int count) {
    return "<td>\n" + int_to_string(count) + "</td>\n";
}

void write_page(const FmpFile& file, int entry, const std::vector<const ScriptObject*>& rows,
                const ListRowTexts<ScriptObject>& row_texts) {
    write_list_rows_page(file, script_list_table, script_list_table.pages[entry].suffix, rows,
                         row_texts);
}

} // namespace

bool script_list_out_of_order(const ScriptObject& a, const ScriptObject& b, int key) {
    // The sets count is the only key scripts add; every other key goes to the shared order.
    if (key == SCRIPT_SORT_SETS)
        return counts_out_of_order(a.sets_count, b.sets_count, a, b);
    return shared_out_of_order(a, b, key);
}

std::string separator_script_row(const ScriptObject& script) {
    std::string row = "<tr class=\"scriptlist\">\n<td colspan=\"6\" align=\"left\">\n";
    // A separator named exactly "-" becomes a horizontal rule. Any other name is shown in italics
    // as a comment. Either way the row spans six columns.
    if (script.name == "-")
        row += "\n<hr/>";
    else
        row += "<em class=\"comment\">\n\n" + script.name + "\n</em>";
    row += "</td>\n</tr>\n\n";
    return row;
}

std::string script_details_link(const ScriptObject& script) {
    return details_id_link(script, ObjectKind::Script);
}

std::string script_list_row(const ScriptObject& script) {
    if (script.is_separator)
        return separator_script_row(script);
    std::string row = "<tr class=\"scriptlist\"  valign=\"top\">\n\n";
    // A flagged script gets the bullet in the error-number cell; any other script gets an empty
    // cell, which keeps the columns aligned.
    row += script.ew_flag(SCR_ERR) ? "<td class=\"scriptErrNum\">&bull;</td>\n" : "<td>\n</td>\n";
    row += count_cell(script.used_by_count);
    row += count_cell(script.uses_count);
    row += count_cell(script.sets_count);
    // Without a file, or when the file writes no script pages, the ID falls to the placeholder
    // cell.
    if (script.file != nullptr && script.file->script_output) {
        row += "<td>\n" + script_details_link(script) + "</td>\n";
    } else {
        row += placeholder_id_cell(script, ObjectKind::Script);
    }
    row += "<td>\n" + script.name + "</td>\n</tr>\n";
    return row;
}

void write_script_lists(FmpFile& file) {
    if (file.script_tree.node_count < 1) {
        write_empty_list_page(file, script_list_table);
        return;
    }
    auto all = collect_list_rows(file.script_tree, [](const ScriptObject&) { return true; });
    // Each row's text is built once for all the pages.
    const ListRowTexts<ScriptObject> row_texts(all, script_list_row);
    // Sorted by the custom key directly, not through entry 0's table key, before entry 0 is
    // written.
    sort_list_rows(all, SCRIPT_SORT_CUSTOM, script_list_out_of_order);
    write_page(file, 0, all, row_texts);

    // The other pages list the scripts that are not separators, each sorted from the order the
    // page before it was written in; the ID page keeps the tree's order.
    auto rows = collect_list_rows(file.script_tree,
                                  [](const ScriptObject& script) { return !script.is_separator; });
    write_page(file, 5, rows, row_texts);
    // Each of these entries is re-sorted with its own table key, starting from the previous page's
    // order, and written at once. For example, entry 2 takes the used-by key from the table.
    for (int entry : {6, 1, 2, 3, 4}) {
        sort_list_rows(rows, script_list_table.pages[entry].sort_key, script_list_out_of_order);
        write_page(file, entry, rows, row_texts);
    }
}

} // namespace qv

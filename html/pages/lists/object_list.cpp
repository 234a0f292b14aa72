/*
 * Holds the list-page helpers that are not templates: the empty-list notice, the page that carries
 * it, and the name and count orders every kind's out-of-order test falls back to.
 */
#include "html/pages/lists/object_list.h"

#include "diagnostics/text_utilities.h"

namespace qv {

std::string empty_list_notice(const ListTable& table) {
    std::string text = "<p class=\"scriptlist\">\n<strong>";
    text += table.empty_notice;
    text += "</strong></p>\n\n";
    return text;
}

bool names_out_of_order(const ObjectNode& a, const ObjectNode& b) {
    if (less_nocase(b.name, a.name))
        return true;
    if (greater_nocase(b.name, a.name))
        return false;
    // Names that differ only in letter case are ordered by ascending ID.
    return a.id > b.id;
}

bool counts_out_of_order(int count_a, int count_b, const ObjectNode& a, const ObjectNode& b) {
    if (count_a != count_b)
        return count_a < count_b;
    return names_out_of_order(a, b);
}

void write_empty_list_page(const FmpFile& file, const ListTable& table) {
    // The notice page is written under the suffix of the table's first page entry.
    write_object_list_page(file, table, table.pages[0].suffix, [&](std::ostream& out) {
        out << empty_list_notice(table);
        return false;
    });
}

} // namespace qv

#include "html/pages/lists/object_list.h"

namespace qv {

std::string empty_list_notice(const ListTable& table) {
    std::string text = "<p class=\"scriptlist\">\n<strong>";
    text += table.empty_notice;
    text += "</strong></p>\n\n";
    return text;
}

void write_empty_list_page(const FmpFile& file, const ListTable& table) {
    write_object_list_page(file, table, table.pages[0].suffix, [&](std::ostream& out) {
        out << empty_list_notice(table);
        return false;
    });
}

} // namespace qv

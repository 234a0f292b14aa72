#pragma once
/// \file
/// A kind's sorted list pages of one file, written one after the other from one array of rows:
/// before each page the rows are put in that page's order (its sort key from the kind's list
/// table), then the page is written. Each row's text is built once for all the pages. Every key
/// ends in a unique value, so each page's order is complete and does not depend on the page written
/// before it.

#include "html/pages/lists/object_list.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

template <class Object>
void write_sorted_list_pages(const FmpFile& file, const ListTable& table,
                             std::span<const std::string_view> writing_order,
                             std::vector<const Object*>& rows, ListOutOfOrder<Object> out_of_order,
                             std::string (*row_text)(const Object&)) {
    const ListRowTexts<Object> row_texts(rows, row_text);
    for (std::string_view suffix : writing_order) {
        if (const ListPage* page = find_list_page(table, suffix))
            sort_list_rows(rows, page->sort_key, out_of_order);
        write_list_rows_page(file, table, suffix, rows, row_texts);
    }
}

} // namespace qv

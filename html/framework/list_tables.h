#pragma once
/// \file
/// The object-list tables of the four kinds: the pages of a file's list (from the kind descriptor,
/// entry 0 the custom order), the sortable columns of the table head (label, alignment, the page
/// the head links to) and the table's column groups and custom-row span.
///
/// A page's file name is "f" + file number + suffix, in the kind's folder under the file's folder.
/// The list pages of each kind read their page names and sort keys here and the table heads their
/// columns, so a head always links to a page that is written under the same name.

#include "model/object_kind.h"

#include <span>
#include <string_view>

namespace qv {

/// One sortable column head: caption (HTML), alignment attribute (with its leading blank) and the
/// suffix of the page sorted by that column.
struct SortColumn {
    std::string_view label;
    std::string_view alignment;
    std::string_view suffix;
};

/// Everything in which the four kinds' list tables differ.
struct ListTable {
    std::string_view kind_word;      ///< "Script": the title word and the kind's folder
    int kind_index;                  ///< RELATION_KIND ... LAYOUT_KIND, for the navigation block
    std::span<const ListPage> pages; ///< the kind's list pages (model/object_kind.h)
    std::span<const SortColumn> columns; ///< in column order
    std::string_view column_groups;      ///< the "<colgroup ...>" lines of the table head
    std::string_view custom_span;        ///< COLSPAN of the "CUSTOM SORT ORDER" row
    std::string_view empty_notice;       ///< the strong text of a file with nothing of the kind
};

extern const ListTable script_list_table;
extern const ListTable field_list_table;
extern const ListTable relation_list_table;
extern const ListTable layout_list_table;

/// The table of a kind index (RELATION_KIND, FIELD_KIND, SCRIPT_KIND, LAYOUT_KIND); null for any
/// other value.
const ListTable* list_table_of(int kind_index);

/// The suffix of a kind's custom-order page (entry 0); "_Unknown.html" for an unknown kind index.
std::string_view custom_list_suffix(int kind_index);

/// The page of `table` with the given suffix, or null.
const ListPage* find_list_page(const ListTable& table, std::string_view suffix);

} // namespace qv

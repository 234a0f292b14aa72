#pragma once
/// \file
/// What the list pages of the four kinds share: gathering a file's objects in tree order, ordering
/// them for a page, and writing a page of rows or the page of a file with nothing to list.
///
/// Ordering: each kind has an "out of order" test `(a, b, key)` that is true when `b`, standing
/// right after `a`, belongs before it. Every key ends in the unique ID (or the unique custom
/// order), so the test orders a file's objects completely and `std::stable_sort` gives exactly the
/// order of an exchange sort over the same test, in O(n log n).

#include "containers/search_tree.h"
#include "html/framework/list_frame.h"
#include "html/framework/list_tables.h"
#include "model/fmp_file.h"
#include "model/objects.h"
#include "settings/categories.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qv {

/// The objects of `tree` for which `keep` holds, in the tree's order.
template <class Tree, class Keep>
std::vector<const typename Tree::Payload*> collect_list_rows(const Tree& tree, Keep keep) {
    std::vector<const typename Tree::Payload*> rows;
    rows.reserve(static_cast<std::size_t>(tree.node_count));
    tree.walk([&](SearchTreeNode* node) {
        const auto& object = Tree::payload_of(node);
        if (keep(object))
            rows.push_back(&object);
    });
    return rows;
}

/// The name order of every kind's list pages, as an "out of order" test: names ascending
/// case-blind (`less_nocase`), names equal but for letter case by ascending ID.
bool names_out_of_order(const ObjectNode& a, const ObjectNode& b);
/// A count column's order: larger counts first (`count_a` is `a`'s), equal counts by name.
bool counts_out_of_order(int count_a, int count_b, const ObjectNode& a, const ObjectNode& b);

/// The orders the lists of scripts, fields and layouts share, as an "out of order" test: key 0
/// custom order, 1 objects with a fatal error first, 2 used-by count and 3 uses count (larger
/// first), 5 ID; any other key, and every tie, by name. A kind with keys of its own tests them
/// first and hands every other key here.
template <class Object> bool shared_out_of_order(const Object& a, const Object& b, int key) {
    switch (key) {
    case 0:
        return a.custom_order > b.custom_order;
    case 1: {
        const bool a_fatal = a.ew_flag(SCR_ERR);
        const bool b_fatal = b.ew_flag(SCR_ERR);
        if (a_fatal != b_fatal)
            return b_fatal;
        return names_out_of_order(a, b);
    }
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

template <class Object> using ListOutOfOrder = bool (*)(const Object& a, const Object& b, int key);

/// Reorders `rows` by `key` as the kind's exchange sort would.
template <class Object>
void sort_list_rows(std::vector<const Object*>& rows, int key,
                    ListOutOfOrder<Object> out_of_order) {
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const Object* x, const Object* y) { return out_of_order(*y, *x, key); });
}

/// The row texts of a kind's list pages, each built once: a row does not depend on the page it
/// stands on, and every object of a file stands on several of its kind's pages.
template <class Object> class ListRowTexts {
  public:
    ListRowTexts(const std::vector<const Object*>& rows, std::string (*row_text)(const Object&)) {
        texts_.reserve(rows.size());
        for (const Object* row : rows)
            texts_.emplace(row, row_text(*row));
    }
    /// The text of a row given to the constructor.
    const std::string& operator()(const Object& object) const { return texts_.at(&object); }

  private:
    std::unordered_map<const Object*, std::string> texts_;
};

/// One list page: the table head with the page's own head selected, then one row per object, its
/// text from `row_texts`.
template <class Object>
void write_list_rows_page(const FmpFile& file, const ListTable& table, std::string_view suffix,
                          const std::vector<const Object*>& rows,
                          const ListRowTexts<Object>& row_texts) {
    write_object_list_page(file, table, suffix, [&](std::ostream& out) {
        out << list_table_head(file.file_number, table, suffix);
        for (const Object* row : rows)
            out << row_texts(*row);
        return true;
    });
}

/// The custom-order page of a file with nothing of the kind to list: the notice paragraph, no
/// table.
void write_empty_list_page(const FmpFile& file, const ListTable& table);

/// The notice of that page: "<p class=\"scriptlist\">\n<strong>" + the kind's notice +
/// "</strong></p>\n" and a line end.
std::string empty_list_notice(const ListTable& table);

} // namespace qv

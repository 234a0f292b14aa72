#pragma once
/// \file
/// `StringSet`: the checked search tree (class code 999) used as a set of texts.
///
/// Each node holds its own copy of a text. Equality is exact (same length, same bytes; letter case
/// counts); the order is `less_nocase`, so texts that differ only in letter case are separate
/// members, listed next to each other in the order they were entered. Costs and invalidation are
/// those of containers/search_tree.h: O(log n) per insert, nodes never move while the set lives.
/// The program-wide instances (`encodings_used`, `missing_file_names`) belong to the settings; the
/// XML utility keeps a local one.

#include "containers/search_tree.h"
#include "diagnostics/text_utilities.h"

#include <string>
#include <utility>

namespace qv {

struct StringSetTraits {
    using Payload = std::string;
    static constexpr std::int32_t class_code = 999;
    static bool equal(const std::string& key, const std::string& stored) {
        return key.size() == stored.size() && key == stored;
    }
    static bool less(const std::string& key, const std::string& stored) {
        return less_nocase(key, stored);
    }
};

using StringSet = SearchTree<StringSetTraits>;
using StringSetNode = StringSet::Node;

/// Finds the text or enters it: FOUND with the member, or ADDED with the new node.
inline StringSet::Result tree_insert_strings(StringSet& set, const std::string& text) {
    return set.insert(text);
}

/// Find-or-insert with the set's search flags as they stand (direction 0: from the root).
inline StringSet::Result tree_find_insert_strings(StringSet& set, const std::string& text,
                                                  int direction, SearchTreeNode* parent) {
    return set.find_insert(text, direction, parent);
}

inline StringSetNode* node_child_strings(SearchTreeNode* node, int direction) {
    return StringSet::node_child(node, direction);
}

inline void set_node_child_strings(SearchTreeNode* node, int direction, SearchTreeNode* child) {
    StringSet::set_node_child(node, direction, child);
}

inline void set_tree_root_strings(StringSet& set, SearchTreeNode* node) {
    set.set_tree_root(node);
}

/// In-order walk; `visit` gets each node (its text is `node->payload`).
template <class Visit> void walk_string_tree(const StringSet& set, Visit&& visit) {
    set.walk(std::forward<Visit>(visit));
}

/// Frees every string-set node under `link`, texts included, and clears the link.
inline void free_tree_nodes(SearchTreeNode*& link) {
    StringSet::free_subtree(link);
}

} // namespace qv

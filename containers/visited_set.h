#pragma once
/// \file
/// `VisitedSet`: the checked search tree (class code 999, shared with the string sets) used as a
/// set of (file number, object ID) pairs by the script and field cascades.
///
/// Ordered by file number, then ID (both signed). A cascade enters its root, asks for each entry
/// whether it was met before (anything but FOUND means new), and empties the set with
/// `tree_clear_visited` at its end; `node_count` keeps counting across clears, so serials are never
/// reused. Costs and invalidation are those of containers/search_tree.h.

#include "containers/search_tree.h"

#include <cstdint>

namespace qv {

/// Key of a visited-set node.
struct VisitedKey {
    std::int32_t file_number = 0; ///< number of the file that owns the object
    std::int64_t id = 0;          ///< the object's ID
};

/// Same file number and same ID.
inline bool visited_script_equal(const VisitedKey& key, const VisitedKey& stored) {
    return key.file_number == stored.file_number && key.id == stored.id;
}

/// Smaller file number first; with equal file numbers, the smaller ID.
inline bool visited_script_less(const VisitedKey& key, const VisitedKey& stored) {
    if (key.file_number != stored.file_number)
        return key.file_number < stored.file_number;
    return key.id < stored.id;
}

struct VisitedSetTraits {
    using Payload = VisitedKey;
    static constexpr std::int32_t class_code = 999;
    static bool equal(const VisitedKey& key, const VisitedKey& stored) {
        return visited_script_equal(key, stored);
    }
    static bool less(const VisitedKey& key, const VisitedKey& stored) {
        return visited_script_less(key, stored);
    }
};

using VisitedSet = SearchTree<VisitedSetTraits>;
using VisitedSetNode = VisitedSet::Node;

/// Finds the pair or enters it: FOUND with the member, or ADDED with the new node.
inline VisitedSet::Result tree_insert_visited(VisitedSet& set, const VisitedKey& key) {
    return set.insert(key);
}

/// Find-or-insert with the set's search flags as they stand (direction 0: from the root).
inline VisitedSet::Result tree_find_insert_visited(VisitedSet& set, const VisitedKey& key,
                                                   int direction, SearchTreeNode* parent) {
    return set.find_insert(key, direction, parent);
}

inline VisitedSetNode* node_child_visited(SearchTreeNode* node, int direction) {
    return VisitedSet::node_child(node, direction);
}

inline void set_node_child_visited(SearchTreeNode* node, int direction, SearchTreeNode* child) {
    VisitedSet::set_node_child(node, direction, child);
}

inline void set_tree_root_visited(VisitedSet& set, SearchTreeNode* node) {
    set.set_tree_root(node);
}

/// Frees every visited-set node under `link` and clears the link.
inline void tree_free_subtree(SearchTreeNode*& link) {
    VisitedSet::free_subtree(link);
}

/// Empties the set; `node_count` and the search flags keep their values.
inline void tree_clear_visited(VisitedSet& set) {
    if (set.root == nullptr)
        return;
    tree_free_subtree(set.root);
}

} // namespace qv

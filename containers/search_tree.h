#pragma once
/// \file
/// The checked, type-tagged search tree behind every keyed container of the system.
///
/// One template, `SearchTree<Traits>`, serves every instance (object trees, reference sets, string
/// and visited sets). The traits fix the instance:
///
///     struct ExampleTraits {
///         using Payload = SomeRecord;                       // held inline in each node
///         static constexpr std::int32_t class_code = 123;   // carried by every node of the
///         instance static bool equal(const Payload& key, const Payload& stored); static bool
///         less(const Payload& key, const Payload& stored);
///     };
///
/// `less` must be a strict weak order, and records that are `equal` must tie under it (neither less
/// than the other). Records that tie without being equal (names differing only in letter case,
/// reference keys with equal sort keys) are kept as separate nodes.
///
/// Observable rules:
/// - Find-or-insert (`find_insert`, and `insert`, which first sets `insert_if_missing` and clears
/// the
///   other two search flags) finds the node whose record equals the key, searching the whole range
///   of records that tie with it, and returns FOUND with it. Otherwise, when `insert_if_missing` or
///   `allow_duplicates` is set, it makes a node holding a copy of the key, placed after every
///   record that tie with it, and returns ADDED (DUPLICATE when `allow_duplicates` met an equal
///   record); else NOT_FOUND with a null node. Equality is always asked before order.
/// - Look-ups (`find`, `find_by`) answer as find-or-insert with all three search flags clear would,
///   but write nothing at all: the search flags keep their values and the tree is const. Any number
///   of threads may look up in one tree at once as long as none inserts or relinks.
/// - A new node's `serial` is the tree's `node_count` right after it was raised for the node: 1 for
///   the first node, never reused, not lowered when nodes are freed.
/// - The in-order walk visits each node once in ascending order; nodes that tie lie in the order of
///   their insertion.
/// - Every node a search, link or walk touches has its class code checked first: a wrong code is
///   fatal error 713 (expected code, found code); linking a child in a direction other than 1
///   (left) or 2 (right) is fatal error 717.
///
/// Index: an instance whose `equal` is the equality of one integer key may name it in its traits,
///     static std::int64_t index_key(const Payload& record);
/// and the tree then also keeps a hash index of its nodes by that key. A `find_by` whose probe
/// gives the key (`std::int64_t index_key() const`) is answered from the index in O(1), with the
/// result the descent would give. An instance whose `equal` is the equality of a longer key (a
/// name) may instead name a hash of it,
///     static std::uint64_t index_hash(const Payload& record);
/// and the tree keeps a hash index by it (containers/hash_index.h); a `find_by` whose probe gives
/// the same hash of its key (`std::uint64_t index_hash() const`) is answered from the index,
/// asking the probe's `equal` of the stored records with that hash only. Either index is dropped
/// for good (look-ups descend again) once the tree holds two equal records or is relinked or cut
/// by hand (`set_node_child`, `set_tree_root`, `free_subtree`).
///
/// Complexity: the tree is kept balanced (red-black), so find-or-insert costs O(log n + t)
/// comparisons, t being the number of stored records that tie with the key (0 or 1 in practice),
/// and n inserts in any key order O(n log n). Walks cost O(n) in all. Nothing recurses: descents,
/// walks and freeing are loops; a walk needs no memory beyond a few pointers.
///
/// Invalidation: a node is never moved, copied or freed while its tree lives (rebalancing only
/// relinks nodes), so node pointers and references to payloads stay valid until the tree is
/// destroyed or the subtree holding them is freed. The tree itself must not move (nodes point back
/// at it), so it is neither copyable nor movable. A visit function must not add nodes to, or free
/// nodes of, the tree being walked.

#include "containers/block_pool.h"
#include "containers/hash_index.h"
#include "containers/key_index.h"
#include "diagnostics/conversions.h"
#include "diagnostics/reporter.h"

#include <concepts>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

namespace qv {

/// Outcome of a descent.
enum FindStatus : std::int32_t {
    NOT_FOUND = 0, ///< no equal record and no insertion allowed; null node
    FOUND = 1,     ///< a stored record equals the key; the stored node
    ADDED = 2,     ///< a new node was made for the key
    DUPLICATE = 3, ///< a new node was made under `allow_duplicates` after an equal record was met
};

/// Number of per-tree category flags (one per error/warning category, 0 to 14).
inline constexpr int tree_ew_flag_count = 15;

struct SearchTreeHeader;

/// Header at the start of every node; the instance's payload follows it in the same allocation.
/// The balancing colour shares the serial's 32 bits, so the header is four words; serials reach
/// 2^30 - 1, far more nodes than a model can hold.
struct SearchTreeNode {
    std::int32_t class_code;  ///< the instance's class code, written once
    std::int32_t serial : 31; ///< 1-based order of insertion into its tree
    bool red : 1;             ///< balancing colour
    SearchTreeNode* left;     ///< direction 1: records ordered before this one
    SearchTreeNode* right;    ///< direction 2: records not ordered before this one
    SearchTreeNode* parent;   ///< balancing link; null at the root
};
static_assert(sizeof(SearchTreeNode) == 8 + 3 * sizeof(void*));

/// Header of one tree: counter, root and the flags of the last descent.
struct SearchTreeHeader {
    std::int32_t node_count = 0;    ///< nodes made since the tree was built; never lowered
    bool insert_if_missing = false; ///< a descent reaching a free place fills it
    bool allow_duplicates = false;  ///< an equal record does not end the descent
    bool duplicate_seen =
        false; ///< set by a descent that met an equal record under allow_duplicates
    SearchTreeNode* root = nullptr;
};

/// Per-tree category flags (one per error/warning category), held by the instances whose traits
/// ask for them (`static constexpr bool category_flags = true;`): the object trees. Sets and lists
/// of the objects, which are many and small, carry none.
struct TreeCategoryFlags {
    bool ew_flags[tree_ew_flag_count] = {};
};
struct NoTreeCategoryFlags {};

/// Status and node of a descent, typed by the instance's node.
template <class Node> struct FindResultOf {
    FindStatus status = NOT_FOUND;
    Node* node = nullptr;
    operator FindResultOf<SearchTreeNode>() const { return {status, node}; }
};

/// Status and node of a descent, untyped.
using FindResult = FindResultOf<SearchTreeNode>;

/// Copies status and node of `source` into `target` and returns `target`.
template <class Node>
FindResultOf<Node>& assign_find_result(FindResultOf<Node>& target,
                                       const FindResultOf<Node>& source) {
    target.status = source.status;
    target.node = source.node;
    return target;
}

/// Fatal error 713: a node with class code `found` where `expected` belongs.
[[noreturn]] void report_class_code_mismatch(std::int32_t expected, std::int32_t found);
/// Fatal error 717: a child linked in a direction other than 1 or 2.
[[noreturn]] void report_bad_direction(int direction);

/// Class code of any node (the first member of every node).
inline std::int32_t node_class_code(const SearchTreeNode* node) {
    return node->class_code;
}

/// True when the instance's traits name an index key (see "Index" above).
template <class Traits> constexpr bool tree_is_key_indexed() {
    return requires(const typename Traits::Payload& record) {
        { Traits::index_key(record) } -> std::convertible_to<std::int64_t>;
    };
}
/// True when the instance's traits name an index hash and no index key.
template <class Traits> constexpr bool tree_is_hash_indexed() {
    return !tree_is_key_indexed<Traits>() && requires(const typename Traits::Payload& record) {
        { Traits::index_hash(record) } -> std::convertible_to<std::uint64_t>;
    };
}
template <class Traits> constexpr bool tree_is_indexed() {
    return tree_is_key_indexed<Traits>() || tree_is_hash_indexed<Traits>();
}

/// The owning tree, kept in the nodes of indexed instances only: relinking such a node by hand
/// drops its tree's index. The nodes of other instances (the many small sets) do without it.
struct TreeBackLink {
    SearchTreeHeader* tree = nullptr;
};
struct NoTreeBackLink {};

/// The alignment of an instance's nodes: a node of exactly one cache line starts at a line, so a
/// search touches one line per node; any other node keeps its natural alignment. A used-by set's
/// node is 56 bytes (model/objects.h) and keeps its natural alignment; a string set's node, the
/// header and a `std::string`, fills a line where the string is four words (libstdc++).
template <class Traits> constexpr std::size_t tree_node_alignment() {
    constexpr std::size_t line = 64;
    constexpr std::size_t natural = alignof(SearchTreeNode) > alignof(typename Traits::Payload)
                                        ? alignof(SearchTreeNode)
                                        : alignof(typename Traits::Payload);
    constexpr std::size_t size = sizeof(SearchTreeNode) +
                                 (tree_is_indexed<Traits>() ? sizeof(TreeBackLink) : 0) +
                                 sizeof(typename Traits::Payload);
    return size == line ? line : natural;
}

/// A node of one instance: the header (with the owning tree for an indexed instance) followed by
/// the payload.
template <class Traits>
struct alignas(tree_node_alignment<Traits>()) TreeNode
    : SearchTreeNode,
      std::conditional_t<tree_is_indexed<Traits>(), TreeBackLink, NoTreeBackLink> {
    typename Traits::Payload payload;

    template <class K>
    explicit TreeNode(K&& key) : SearchTreeNode{}, payload(std::forward<K>(key)) {}

    // Nodes come from the pool of their size (containers/block_pool.h).
    static void* operator new(std::size_t) { return allocate_node<TreeNode>(); }
    static void operator delete(void* p) { free_node<TreeNode>(p); }
};

template <class Traits> constexpr bool tree_has_category_flags() {
    if constexpr (requires { Traits::category_flags; }) {
        return Traits::category_flags;
    } else {
        return false;
    }
}

template <class Traits>
class SearchTree : public SearchTreeHeader,
                   public std::conditional_t<tree_has_category_flags<Traits>(), TreeCategoryFlags,
                                             NoTreeCategoryFlags> {
  public:
    using Payload = typename Traits::Payload;
    using Node = TreeNode<Traits>;
    using Result = FindResultOf<Node>;
    static constexpr std::int32_t class_code = Traits::class_code;

    SearchTree() = default;
    SearchTree(const SearchTree&) = delete;
    SearchTree& operator=(const SearchTree&) = delete;
    ~SearchTree() { free_subtree(root); }

    /// Find-or-insert from the root with the search flags as they stand.
    template <class K> Result find_insert(K&& key);

    /// Entry in the original form: direction 0 searches from the root. In a balanced tree a
    /// parent names no fixed place, so for direction 1 or 2 the parent's class code is checked
    /// and the search still runs from the root.
    template <class K> Result find_insert(K&& key, int direction, SearchTreeNode* parent) {
        if (direction != 0 && parent != nullptr)
            check(parent);
        return find_insert(std::forward<K>(key));
    }

    /// Sets `insert_if_missing`, clears `allow_duplicates` and `duplicate_seen`, then
    /// find-or-insert.
    template <class K> Result insert(K&& key) {
        insert_if_missing = true;
        allow_duplicates = false;
        duplicate_seen = false;
        return find_insert(std::forward<K>(key));
    }

    /// Searches as find-or-insert would with all three search flags clear: FOUND or NOT_FOUND.
    /// Never allocates and writes nothing, not even the search flags, so any number of threads may
    /// look up in the same tree at once while none inserts.
    Result find(const Payload& key) const {
        const Descent descent = descend(PayloadProbe{key}, false);
        if (descent.found != nullptr)
            return {FOUND, static_cast<Node*>(descent.found)};
        return {NOT_FOUND, nullptr};
    }

    /// As `find`, for a look-up by a key that is not a whole record. The probe answers for a stored
    /// record exactly as `Traits` would for a record holding the key:
    ///     bool equal(const Payload& stored) const;  // Traits::equal(key, stored)
    ///     bool before(const Payload& stored) const; // Traits::less(key, stored)
    ///     bool after(const Payload& stored) const;  // Traits::less(stored, key)
    template <class Probe> Result find_by(const Probe& probe) const {
        if constexpr (indexed && requires {
                          { probe.index_key() } -> std::convertible_to<std::int64_t>;
                      }) {
            if (index_.valid) {
                Node* found = index_.nodes.find(probe.index_key());
                if (found == nullptr)
                    return {NOT_FOUND, nullptr};
                check(found);
                return {FOUND, found};
            }
        } else if constexpr (hash_indexed && requires {
                                 { probe.index_hash() } -> std::convertible_to<std::uint64_t>;
                             }) {
            if (index_.valid) {
                Node* found = index_.nodes.find(probe.index_hash(), [&probe](Node* candidate) {
                    check(candidate);
                    return probe.equal(candidate->payload);
                });
                if (found == nullptr)
                    return {NOT_FOUND, nullptr};
                return {FOUND, found};
            }
        }
        const Descent descent = descend(probe, false);
        if (descent.found != nullptr)
            return {FOUND, static_cast<Node*>(descent.found)};
        return {NOT_FOUND, nullptr};
    }

    /// For a caller that wants the node a key-indexed look-up by the probe's key would give loaded
    /// before it looks it up: calls `touch(node)` with that node when the index's direct table
    /// holds it (the touch asks the processor to load the parts it will read). Reads the index
    /// entry only, never the node; for any other key, or a tree without a usable index, nothing.
    template <class Probe, class Touch> void prefetch_by(const Probe& probe, Touch&& touch) const {
        if constexpr (key_indexed) {
            if (!index_.valid)
                return;
            if (const Node* node = index_.nodes.find_direct(probe.index_key()))
                touch(node);
        }
    }

    /// The step before `prefetch_by` for a caller that looks further ahead: asks the processor to
    /// load the index entry `prefetch_by` will read for the probe's key. Reads nothing itself.
    template <class Probe> void prefetch_index_entry_by(const Probe& probe) const {
        if constexpr (key_indexed) {
            if (index_.valid)
                index_.nodes.prefetch_entry(probe.index_key());
        }
    }

    /// The node's left child for direction 1, its right child otherwise; the child's code checked.
    static Node* node_child(SearchTreeNode* node, int direction) {
        SearchTreeNode* child = direction == 1 ? node->left : node->right;
        if (child != nullptr)
            check(child);
        return static_cast<Node*>(child);
    }

    /// Links `child` as the left (1) or right (2) child of `node`; child's code and direction
    /// checked.
    static void set_node_child(SearchTreeNode* node, int direction, SearchTreeNode* child) {
        link_child(node, direction, child);
        drop_index_of(node);
    }

    /// Makes `node` the root; its code checked.
    void set_tree_root(SearchTreeNode* node) {
        link_root(node);
        drop_index();
    }

    /// In-order walk: each node's code checked on arrival, its left subtree walked, `visit(node)`
    /// called (result ignored), then its right subtree. Children are fetched through `node_child`.
    template <class Visit> void walk(Visit&& visit) const;

    /// True when the tree has no root.
    bool empty() const { return root == nullptr; }

    /// Frees every node under `link` and clears it; checks no code, leaves `node_count` alone.
    /// Freeing an inner link keeps the search order but not the balance; the system frees only
    /// whole trees.
    static void free_subtree(SearchTreeNode*& link);

    /// Frees every node; `node_count` and the search flags keep their values.
    void clear() { free_subtree(root); }

    /// The payload of a node of this instance.
    static Payload& payload_of(SearchTreeNode* node) { return static_cast<Node*>(node)->payload; }

  private:
    /// Where a descent ended: the record equal to the key (null when none ends the search), else
    /// the free place (parent, direction 1 or 2; no parent for an empty tree), and whether an equal
    /// record was met and passed under `allow_duplicates`.
    struct Descent {
        SearchTreeNode* found = nullptr;
        SearchTreeNode* parent = nullptr;
        int direction = 0;
        bool duplicate_met = false;
    };
    /// The probe of a whole record, asking `Traits`.
    struct PayloadProbe {
        const Payload& key;
        bool equal(const Payload& stored) const { return Traits::equal(key, stored); }
        bool before(const Payload& stored) const { return Traits::less(key, stored); }
        bool after(const Payload& stored) const { return Traits::less(stored, key); }
    };
    /// The descent of find-or-insert, an equal record passed over when `duplicates` (the tree's
    /// `allow_duplicates` for find-or-insert, false for a look-up); writes nothing.
    template <class Probe> Descent descend(const Probe& probe, bool duplicates) const;
    /// The descent of find-or-insert without duplicates, answered from a valid key index where it
    /// can be: the equal record by its key, or, for a key absent from the tree and not ordered
    /// before the last node, the place right of that node (keys mostly come in ascending order).
    /// False where a descent must answer.
    bool place_by_index(const Payload& key, Descent& descent) const;

    static void link_child(SearchTreeNode* node, int direction, SearchTreeNode* child) {
        check(child);
        if (direction == 1) {
            node->left = child;
        } else if (direction == 2) {
            node->right = child;
        } else {
            report_bad_direction(direction);
        }
        child->parent = node;
    }
    void link_root(SearchTreeNode* node) {
        check(node);
        root = node;
        node->parent = nullptr;
    }

    static constexpr bool key_indexed = tree_is_key_indexed<Traits>();
    static constexpr bool hash_indexed = tree_is_hash_indexed<Traits>();
    static constexpr bool indexed = tree_is_indexed<Traits>();
    struct NodeIndex {
        std::conditional_t<key_indexed, KeyIndex<Node>, HashIndex<Node>> nodes;
        /// The node last in order (key-indexed trees): a key after it goes right of it, found
        /// without a descent. Kept while the index is valid.
        Node* last = nullptr;
        bool valid = true;
    };
    struct NoIndex {};
    [[no_unique_address]] std::conditional_t<indexed, NodeIndex, NoIndex> index_;

    /// Enters a node just made (a DUPLICATE drops the index).
    void index_node(Node* made, FindStatus status) {
        if constexpr (indexed) {
            if (!index_.valid)
                return;
            if (status == DUPLICATE) {
                drop_index();
            } else if constexpr (key_indexed) {
                index_.nodes.add(Traits::index_key(made->payload), made);
                // A new node lies after every record that ties with it.
                if (index_.last == nullptr || !Traits::less(made->payload, index_.last->payload))
                    index_.last = made;
            } else {
                index_.nodes.add(Traits::index_hash(made->payload), made);
            }
        }
    }
    void drop_index() {
        if constexpr (indexed) {
            index_.valid = false;
            index_.last = nullptr;
            index_.nodes.clear();
        }
    }
    /// Drops the index of the tree that made `node`, a node of this instance.
    static void drop_index_of(const SearchTreeNode* node) {
        if constexpr (indexed) {
            if (node == nullptr || node->class_code != class_code)
                return;
            if (SearchTreeHeader* tree = static_cast<const Node*>(node)->tree)
                static_cast<SearchTree*>(tree)->drop_index();
        }
    }

    static void check(const SearchTreeNode* node) {
        if (node->class_code != class_code)
            report_class_code_mismatch(class_code, node->class_code);
    }
    static SearchTreeNode* predecessor(SearchTreeNode* node);
    void rotate_left(SearchTreeNode* x);
    void rotate_right(SearchTreeNode* x);
    void rebalance_after_insert(SearchTreeNode* node);
};

} // namespace qv

#include "containers/search_tree_impl.h"

// Trees indexed by an integer key: look-ups through the index and through the descent agree with a
// reference map, also once the index is given up (equal records, relinking, cutting).
#include "containers/search_tree.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace qv {
namespace {

struct Record {
    std::int64_t id;
    int extra;
};
struct RecordTraits {
    using Payload = Record;
    static constexpr std::int32_t class_code = 4711;
    static bool equal(const Record& key, const Record& stored) { return key.id == stored.id; }
    static bool less(const Record& key, const Record& stored) { return key.id < stored.id; }
    static std::int64_t index_key(const Record& record) { return record.id; }
};
using RecordTree = SearchTree<RecordTraits>;

struct NoIndexTraits {
    using Payload = std::int64_t;
    static constexpr std::int32_t class_code = 4712;
    static bool equal(std::int64_t key, std::int64_t stored) { return key == stored; }
    static bool less(std::int64_t key, std::int64_t stored) { return key < stored; }
};

/// Look-up by ID alone; counts the comparisons it is asked for.
struct IdProbe {
    std::int64_t id;
    int* comparisons;
    std::int64_t index_key() const { return id; }
    bool equal(const Record& stored) const {
        ++*comparisons;
        return id == stored.id;
    }
    bool before(const Record& stored) const {
        ++*comparisons;
        return id < stored.id;
    }
    bool after(const Record& stored) const {
        ++*comparisons;
        return stored.id < id;
    }
};

constexpr std::int64_t two_32 = std::int64_t{1} << 32;

std::vector<std::int64_t> test_ids() {
    std::vector<std::int64_t> ids;
    for (std::int64_t k = 0; k < 300; ++k) {
        ids.push_back(k);
        ids.push_back(k + two_32);
        ids.push_back(-k - 1);
    }
    return ids;
}

/// IDs worth asking for: every stored one and its neighbours, plus some far away.
std::vector<std::int64_t> probe_ids(const std::map<std::int64_t, RecordTree::Node*>& reference) {
    std::set<std::int64_t> ids = {0, 1, -1, two_32, -two_32, 999999};
    for (const auto& [id, node] : reference) {
        ids.insert(id);
        ids.insert(id + 1);
        ids.insert(id - 1);
        ids.insert(id + two_32);
    }
    return {ids.begin(), ids.end()};
}

/// `find_by` and `find` both answer exactly as the reference does.
void expect_lookups_match(RecordTree& tree,
                          const std::map<std::int64_t, RecordTree::Node*>& reference) {
    int comparisons = 0;
    for (std::int64_t id : probe_ids(reference)) {
        const auto it = reference.find(id);
        const auto by_probe = tree.find_by(IdProbe{id, &comparisons});
        const auto by_record = tree.find(Record{id, -1});
        if (it == reference.end()) {
            ASSERT_EQ(by_probe.status, NOT_FOUND) << id;
            ASSERT_EQ(by_probe.node, nullptr) << id;
            ASSERT_EQ(by_record.status, NOT_FOUND) << id;
        } else {
            ASSERT_EQ(by_probe.status, FOUND) << id;
            ASSERT_EQ(by_probe.node, it->second) << id;
            ASSERT_EQ(by_record.status, FOUND) << id;
            ASSERT_EQ(by_record.node, it->second) << id;
        }
    }
}

/// Comparisons one `find_by` asks of its probe.
int comparisons_of_find_by(RecordTree& tree, std::int64_t id) {
    int comparisons = 0;
    tree.find_by(IdProbe{id, &comparisons});
    return comparisons;
}

std::map<std::int64_t, RecordTree::Node*> reference_of(const RecordTree& tree) {
    std::map<std::int64_t, RecordTree::Node*> reference;
    tree.walk([&](RecordTree::Node* node) { reference.emplace(node->payload.id, node); });
    return reference;
}

enum class Order { random, ascending, descending };

TEST(IndexedSearchTree, LookupsAgreeWithAMapInEveryInsertOrder) {
    for (Order order : {Order::random, Order::ascending, Order::descending}) {
        SCOPED_TRACE(static_cast<int>(order));
        std::vector<std::int64_t> ids = test_ids();
        if (order == Order::random) {
            std::mt19937 random(12345);
            std::shuffle(ids.begin(), ids.end(), random);
        } else {
            std::sort(ids.begin(), ids.end());
            if (order == Order::descending)
                std::reverse(ids.begin(), ids.end());
        }
        RecordTree tree;
        std::map<std::int64_t, RecordTree::Node*> reference;
        expect_lookups_match(tree, reference); // empty tree
        for (std::size_t i = 0; i < ids.size(); ++i) {
            const auto result = tree.insert(Record{ids[i], static_cast<int>(i)});
            ASSERT_EQ(result.status, ADDED);
            reference.emplace(ids[i], result.node);
            // A second insert of an equal record finds the first.
            const auto again = tree.insert(Record{ids[i], -1});
            ASSERT_EQ(again.status, FOUND);
            ASSERT_EQ(again.node, result.node);
            if (i % 97 == 0)
                expect_lookups_match(tree, reference);
        }
        expect_lookups_match(tree, reference);
        EXPECT_EQ(reference_of(tree), reference);
    }
}

TEST(IndexedSearchTree, LookupsByIdAreAnsweredWithoutADescentWhileIndexed) {
    RecordTree tree;
    for (std::int64_t id = 0; id < 1000; ++id)
        tree.insert(Record{id, 0});
    EXPECT_EQ(comparisons_of_find_by(tree, 500), 0);
    EXPECT_EQ(comparisons_of_find_by(tree, 5000), 0);
}

/// The nodes `prefetch_by` hands to its touch for one ID (none or one).
std::vector<const RecordTree::Node*> touched_by_prefetch(const RecordTree& tree, std::int64_t id) {
    std::vector<const RecordTree::Node*> touched;
    int comparisons = 0;
    tree.prefetch_by(IdProbe{id, &comparisons},
                     [&touched](const RecordTree::Node* node) { touched.push_back(node); });
    EXPECT_EQ(comparisons, 0) << id;
    return touched;
}

TEST(IndexedSearchTree, PrefetchTouchesTheNodeALookUpWouldGiveOrNothing) {
    RecordTree tree;
    std::map<std::int64_t, const RecordTree::Node*> reference;
    for (std::int64_t id = 0; id < 100; ++id)
        reference.emplace(id * 2, tree.insert(Record{id * 2, 0}).node);
    const auto far = tree.insert(Record{two_32, 0}).node;
    using Touched = std::vector<const RecordTree::Node*>;
    EXPECT_EQ(touched_by_prefetch(tree, 0), Touched{reference[0]});
    EXPECT_EQ(touched_by_prefetch(tree, 198), Touched{reference[198]});
    EXPECT_EQ(touched_by_prefetch(tree, 7), Touched{});  // no such record
    EXPECT_EQ(touched_by_prefetch(tree, -2), Touched{}); // outside the direct table
    // A record the direct table does not hold is only found by the look-up itself.
    EXPECT_EQ(touched_by_prefetch(tree, two_32), Touched{});
    int comparisons = 0;
    EXPECT_EQ(tree.find_by(IdProbe{two_32, &comparisons}).node, far);

    // Once the index is given up nothing is touched, while look-ups still find the records.
    tree.set_tree_root(tree.root);
    EXPECT_EQ(touched_by_prefetch(tree, 0), Touched{});
    EXPECT_EQ(tree.find_by(IdProbe{0, &comparisons}).node, reference[0]);
}

TEST(IndexedSearchTree, AfterADuplicateLookupsDescendAndStayRight) {
    RecordTree tree;
    std::map<std::int64_t, RecordTree::Node*> reference;
    for (std::int64_t id = 0; id < 200; ++id)
        reference.emplace(id * 3, tree.insert(Record{id * 3, 0}).node);

    tree.insert_if_missing = true;
    tree.allow_duplicates = true;
    tree.duplicate_seen = false;
    const auto duplicate = tree.find_insert(Record{150, 1});
    ASSERT_EQ(duplicate.status, DUPLICATE);
    ASSERT_NE(duplicate.node, reference[150]);
    EXPECT_GT(comparisons_of_find_by(tree, 150), 0); // the index is given up

    // Further inserts go on without the index; both equal records stay in the tree.
    for (std::int64_t id = 0; id < 200; ++id) {
        const auto added = tree.insert(Record{id * 3 + 1, 0});
        ASSERT_EQ(added.status, ADDED);
        reference.emplace(id * 3 + 1, added.node);
    }
    int comparisons = 0;
    for (std::int64_t id : probe_ids(reference)) {
        const auto by_probe = tree.find_by(IdProbe{id, &comparisons});
        const auto by_record = tree.find(Record{id, -1});
        ASSERT_EQ(by_probe.status, by_record.status) << id;
        ASSERT_EQ(by_probe.node, by_record.node) << id;
        const bool stored = reference.count(id) != 0;
        ASSERT_EQ(by_probe.status, stored ? FOUND : NOT_FOUND) << id;
        if (stored) {
            ASSERT_EQ(by_probe.node->payload.id, id) << id;
        }
    }
    EXPECT_GT(comparisons_of_find_by(tree, 3), 0);
}

TEST(IndexedSearchTree, AfterANewRootLookupsSeeOnlyTheNewTree) {
    RecordTree tree;
    for (std::int64_t id = 0; id < 500; ++id)
        tree.insert(Record{id, 0});
    SearchTreeNode* old_root = tree.root;
    SearchTreeNode* new_root = old_root->left;
    ASSERT_NE(new_root, nullptr);

    // Cut the old root and its right subtree off, then make its left child the root.
    old_root->left = nullptr;
    tree.set_tree_root(new_root);
    EXPECT_GT(comparisons_of_find_by(tree, 0), 0);
    const auto reference = reference_of(tree);
    ASSERT_LT(reference.size(), 500u);
    ASSERT_GT(reference.size(), 0u);
    expect_lookups_match(tree, reference);

    SearchTreeNode* cut = old_root;
    RecordTree::free_subtree(cut);
    expect_lookups_match(tree, reference);
}

TEST(IndexedSearchTree, AfterFreeingASubtreeItsRecordsAreNotFound) {
    RecordTree tree;
    for (std::int64_t id = 0; id < 500; ++id)
        tree.insert(Record{id * 2 - 400, 0});
    ASSERT_NE(tree.root->right, nullptr);
    RecordTree::free_subtree(tree.root->right);
    EXPECT_GT(comparisons_of_find_by(tree, 0), 0);
    const auto reference = reference_of(tree);
    ASSERT_LT(reference.size(), 500u);
    expect_lookups_match(tree, reference);

    // The tree takes new records afterwards, found by the descent.
    std::map<std::int64_t, RecordTree::Node*> grown = reference;
    for (std::int64_t id = 1000; id < 1100; ++id)
        grown.emplace(id, tree.insert(Record{id, 0}).node);
    expect_lookups_match(tree, grown);
}

// The nodes of an indexed tree know their tree (relinking one drops that tree's index); the nodes
// of the many small sets, which have no index, are four words of header and their payload.
static_assert(sizeof(RecordTree::Node) == sizeof(SearchTreeNode) + sizeof(void*) + sizeof(Record));
static_assert(sizeof(SearchTree<NoIndexTraits>::Node) ==
              sizeof(SearchTreeNode) + sizeof(std::int64_t));

TEST(IndexedSearchTree, AfterRelinkingAChildLookupsFollowTheLinks) {
    RecordTree tree;
    for (std::int64_t id = 0; id < 500; ++id)
        EXPECT_EQ(tree.insert(Record{id, 0}).node->tree, &tree);
    SearchTreeNode* root = tree.root;
    SearchTreeNode* cut = root->left;
    ASSERT_NE(cut, nullptr);
    ASSERT_NE(cut->left, nullptr);

    // Link the root's left grandchild in place of its left child: the child and its right subtree
    // leave the tree.
    SearchTreeNode* grandchild = cut->left;
    cut->left = nullptr;
    RecordTree::set_node_child(root, 1, grandchild);
    EXPECT_GT(comparisons_of_find_by(tree, 0), 0);
    const auto reference = reference_of(tree);
    ASSERT_LT(reference.size(), 500u);
    expect_lookups_match(tree, reference);
    int comparisons = 0;
    const std::int64_t cut_id = RecordTree::payload_of(cut).id;
    EXPECT_EQ(tree.find_by(IdProbe{cut_id, &comparisons}).status, NOT_FOUND);

    RecordTree::free_subtree(cut);
    expect_lookups_match(tree, reference);
}

TEST(IndexedSearchTree, ClearEmptiesTheIndexToo) {
    RecordTree tree;
    for (std::int64_t id = 0; id < 100; ++id)
        tree.insert(Record{id, 0});
    tree.clear();
    std::map<std::int64_t, RecordTree::Node*> reference;
    expect_lookups_match(tree, reference);
    for (std::int64_t id = 50; id < 60; ++id)
        reference.emplace(id, tree.insert(Record{id, 0}).node);
    expect_lookups_match(tree, reference);
}

// Inserts answered from the index: the equal record by its key, a key after the last node right of
// it. Counts the order comparisons the inserts ask of the traits.
int counted_less_calls = 0;
struct CountedTraits {
    using Payload = Record;
    static constexpr std::int32_t class_code = 4713;
    static bool equal(const Record& key, const Record& stored) { return key.id == stored.id; }
    static bool less(const Record& key, const Record& stored) {
        ++counted_less_calls;
        return key.id < stored.id;
    }
    static std::int64_t index_key(const Record& record) { return record.id; }
};
using CountedTree = SearchTree<CountedTraits>;

/// Parent links agree with child links, the walk ascends, and no path is longer than a balanced
/// tree allows (2 log2(n + 1)).
void expect_sound_shape(const CountedTree& tree, std::size_t count) {
    std::vector<std::int64_t> walked;
    int height = 0;
    tree.walk([&](CountedTree::Node* node) {
        walked.push_back(node->payload.id);
        if (node->left != nullptr) {
            EXPECT_EQ(node->left->parent, node);
        }
        if (node->right != nullptr) {
            EXPECT_EQ(node->right->parent, node);
        }
        int depth = 1;
        for (const SearchTreeNode* up = node->parent; up != nullptr; up = up->parent)
            ++depth;
        height = std::max(height, depth);
    });
    ASSERT_EQ(walked.size(), count);
    EXPECT_TRUE(std::is_sorted(walked.begin(), walked.end()));
    EXPECT_LE(height, 2 * static_cast<int>(std::log2(static_cast<double>(count) + 1)) + 1);
}

TEST(IndexedSearchTree, InsertsPlaceKeysAfterTheLastWithoutADescent) {
    struct Case {
        const char* what;
        std::vector<std::int64_t> ids; // inserted in this order, each twice
        int most_less_calls;           // order comparisons asked by all the inserts
    };
    std::vector<std::int64_t> ascending;
    std::vector<std::int64_t> with_gaps_filled;
    std::vector<std::int64_t> descending;
    for (std::int64_t id = 1; id <= 1000; ++id) {
        ascending.push_back(id);
        with_gaps_filled.push_back(id * 2);
        descending.push_back(1001 - id);
    }
    for (std::int64_t id = 0; id < 1000; id += 10)
        with_gaps_filled.push_back(id * 2 + 1); // before the last: a descent places them
    with_gaps_filled.push_back(two_32);         // after the last, outside the direct table
    with_gaps_filled.push_back(two_32 + 5);
    const Case cases[] = {
        // Two per insert: placing the key after the last node, and taking it as the new last.
        {"ascending", ascending, 2 * 1000},
        {"ascending, then gaps filled", with_gaps_filled, 2 * 1002 + 100 * 2 * 21},
        {"descending", descending, 1000 * 2 * 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CountedTree tree;
        std::map<std::int64_t, CountedTree::Node*> reference;
        counted_less_calls = 0;
        for (std::int64_t id : c.ids) {
            const auto added = tree.insert(Record{id, 0});
            ASSERT_EQ(added.status, ADDED) << id;
            ASSERT_EQ(added.node->serial, static_cast<int>(reference.size()) + 1);
            reference.emplace(id, added.node);
            const auto again = tree.insert(Record{id, 1});
            ASSERT_EQ(again.status, FOUND) << id;
            ASSERT_EQ(again.node, added.node) << id;
        }
        EXPECT_LE(counted_less_calls, c.most_less_calls);
        expect_sound_shape(tree, reference.size());
        for (const auto& [id, node] : reference)
            EXPECT_EQ(tree.find(Record{id, -1}).node, node) << id;
    }
}

TEST(IndexedSearchTree, InsertsAfterTheIndexIsGivenUpDescendAgain) {
    CountedTree tree;
    for (std::int64_t id = 0; id < 300; ++id)
        tree.insert(Record{id, 0});
    tree.set_tree_root(tree.root); // gives the index up
    counted_less_calls = 0;
    for (std::int64_t id = 300; id < 600; ++id)
        ASSERT_EQ(tree.insert(Record{id, 0}).status, ADDED);
    EXPECT_GT(counted_less_calls, 300 * 5);
    EXPECT_EQ(tree.insert(Record{10, 1}).status, FOUND);
    expect_sound_shape(tree, 600);

    // Cleared, the tree starts again from an empty index.
    tree.clear();
    for (std::int64_t id = 5; id < 50; ++id)
        ASSERT_EQ(tree.insert(Record{id, 0}).status, ADDED);
    ASSERT_EQ(tree.insert(Record{1, 0}).status, ADDED);
    expect_sound_shape(tree, 46);
}

// A tree of names indexed by a hash that many names share (their length): look-ups through the
// index ask `equal` only of the names with the looked-up name's hash, and agree with the descent.
struct NameTraits {
    using Payload = std::string;
    static constexpr std::int32_t class_code = 4712;
    static bool equal(const std::string& key, const std::string& stored) { return key == stored; }
    static bool less(const std::string& key, const std::string& stored) { return key < stored; }
    static std::uint64_t index_hash(const std::string& name) { return name.size(); }
};
using NameTree = SearchTree<NameTraits>;

struct NameProbe {
    std::string name;
    int* comparisons;
    std::uint64_t index_hash() const { return name.size(); }
    bool equal(const std::string& stored) const {
        ++*comparisons;
        return name == stored;
    }
    bool before(const std::string& stored) const {
        ++*comparisons;
        return name < stored;
    }
    bool after(const std::string& stored) const {
        ++*comparisons;
        return stored < name;
    }
};

TEST(HashIndexedSearchTree, SharedHashesAreTellApartAndOnlyTheyAreAsked) {
    NameTree tree;
    std::map<std::string, NameTree::Node*> reference;
    for (int n = 0; n < 200; ++n) {
        const std::string name = std::string(1 + n % 5, 'a') + std::to_string(n);
        reference.emplace(name, tree.insert(name).node);
    }
    int same_length = 0;
    for (const auto& [name, node] : reference)
        same_length += name.size() == std::string("aaa17").size() ? 1 : 0;
    for (const auto& [name, node] : reference) {
        int comparisons = 0;
        const auto found = tree.find_by(NameProbe{name, &comparisons});
        ASSERT_EQ(found.status, FOUND) << name;
        EXPECT_EQ(found.node, node) << name;
        EXPECT_EQ(tree.find(name).node, node) << name;
    }
    int comparisons = 0;
    EXPECT_EQ(tree.find_by(NameProbe{"aaa170", &comparisons}).status, NOT_FOUND);
    EXPECT_EQ(tree.find_by(NameProbe{"zz", &comparisons}).status, NOT_FOUND);
    comparisons = 0;
    tree.find_by(NameProbe{"aaa17", &comparisons});
    EXPECT_LE(comparisons, same_length); // the names of other lengths are never read

    // Two equal names give up the index; look-ups still agree.
    tree.allow_duplicates = true;
    tree.insert_if_missing = true;
    EXPECT_EQ(tree.find_insert(std::string("aaa17")).status, DUPLICATE);
    comparisons = 0;
    EXPECT_EQ(tree.find_by(NameProbe{"aaa17", &comparisons}).node, reference["aaa17"]);
    EXPECT_EQ(tree.find_by(NameProbe{"a0", &comparisons}).node, reference["a0"]);
}

} // namespace
} // namespace qv

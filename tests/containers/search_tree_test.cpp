// Find-or-insert statuses, serials, order of walks, ties and class-code checks of the checked tree.
#include "containers/search_tree.h"
#include "containers/string_set.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <iostream>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace qv {
namespace {

// Keys and stored payloads are both plain 64-bit ids, so the tree orders numbers and "equal" means
// the same id.
struct IdTraits {
    using Payload = std::int64_t;
    // The first-insert test checks that new nodes carry this code. The death tests overwrite it so
    // that traversal stops with error 713.
    static constexpr std::int32_t class_code = 111;
    static bool equal(const std::int64_t& key, const std::int64_t& stored) { return key == stored; }
    static bool less(const std::int64_t& key, const std::int64_t& stored) { return key < stored; }
};
using IdTree = SearchTree<IdTraits>;

/// A record whose order looks at `group` only, while equality needs both members: many records
/// tie under the order without being equal.
struct Tagged {
    int group;
    int tag;
};
struct TaggedTraits {
    using Payload = Tagged;
    static constexpr std::int32_t class_code = 2223;
    // Equality needs both members, so a same-group record with another tag ties under less but
    // never matches.
    static bool equal(const Tagged& key, const Tagged& stored) {
        return key.group == stored.group && key.tag == stored.tag;
    }
    static bool less(const Tagged& key, const Tagged& stored) { return key.group < stored.group; }
};
using TaggedTree = SearchTree<TaggedTraits>;

// Here less also holds for equal keys. Only a tree that tests equality before order can recognise
// a repeated int as a match.
struct LooseTraits {
    using Payload = int;
    static constexpr std::int32_t class_code = 1;
    static bool equal(const int& key, const int& stored) { return key == stored; }
    static bool less(const int& key, const int& stored) { return key <= stored; }
};

// Collects node pointers in walk order, so a test can read payload and serial from the same visit.
template <class Tree> std::vector<typename Tree::Node*> walk_nodes(const Tree& tree) {
    std::vector<typename Tree::Node*> nodes;
    tree.walk([&](typename Tree::Node* node) { nodes.push_back(node); });
    return nodes;
}

std::vector<std::int64_t> walk_ids(const IdTree& tree) {
    std::vector<std::int64_t> ids;
    tree.walk([&](IdTree::Node* node) { ids.push_back(node->payload); });
    return ids;
}

// Copies each payload in the order walk_string_tree visits the set, so whole sequences can be
// compared.
std::vector<std::string> walk_texts(const StringSet& set) {
    std::vector<std::string> texts;
    walk_string_tree(set, [&](StringSetNode* node) { texts.push_back(node->payload); });
    return texts;
}

// In an empty tree the first insert becomes the root and takes serial 1.
TEST(SearchTree, FirstInsertIsRootWithSerialOne) {
    IdTree tree;
    IdTree::Result result = tree.insert(std::int64_t{7});
    EXPECT_EQ(result.status, ADDED);
    ASSERT_NE(result.node, nullptr);
    EXPECT_EQ(tree.root, result.node);
    EXPECT_EQ(result.node->serial, 1);
    EXPECT_EQ(result.node->class_code, 111);
    EXPECT_EQ(tree.node_count, 1);
}

// The repeat of 5 returns the first node with FOUND. Serial and count are unchanged, so a found
// key uses up no serial.
TEST(SearchTree, EqualKeyIsFoundAndChangesNothing) {
    IdTree tree;
    IdTree::Node* first = tree.insert(std::int64_t{5}).node;
    tree.insert(std::int64_t{9});
    IdTree::Result again = tree.insert(std::int64_t{5});
    EXPECT_EQ(again.status, FOUND);
    EXPECT_EQ(again.node, first);
    EXPECT_EQ(first->serial, 1);
    EXPECT_EQ(tree.node_count, 2);
}

// Unlike insert, find on an empty tree gives NOT_FOUND with a null node, and for a missing key it
// adds nothing.
TEST(SearchTree, FindOnlyNeverAllocates) {
    IdTree tree;
    IdTree::Result empty = tree.find(3);
    EXPECT_EQ(empty.status, NOT_FOUND);
    EXPECT_EQ(empty.node, nullptr);
    tree.insert(std::int64_t{3});
    EXPECT_EQ(tree.find(4).status, NOT_FOUND);
    EXPECT_EQ(tree.node_count, 1);
    EXPECT_EQ(tree.find(3).status, FOUND);
}

// With allow_duplicates set by hand, find on a const tree still reports an equal record as FOUND
// and leaves all three flags as they were.
TEST(SearchTree, LookUpsLeaveTheSearchFlagsAsTheyStand) {
    IdTree tree;
    tree.insert(std::int64_t{3}); // sets insert_if_missing, clears the other two
    tree.allow_duplicates = true;
    tree.duplicate_seen = false;
    const IdTree& const_tree = tree;
    EXPECT_EQ(const_tree.find(3).status, FOUND); // an equal record under allow_duplicates
    EXPECT_EQ(const_tree.find(4).status, NOT_FOUND);
    EXPECT_EQ(tree.node_count, 1);
    EXPECT_TRUE(tree.insert_if_missing);
    EXPECT_TRUE(tree.allow_duplicates);
    EXPECT_FALSE(tree.duplicate_seen);
}

// Serials count insertions, not key order: 30, 10 and 20 get 1, 2 and 3 though the walk lists 10
// first. The ids on either side of 2^32 stay distinct and ordered.
TEST(SearchTree, SerialsFollowInsertionOrderWhateverTheKeys) {
    IdTree tree;
    const std::vector<std::int64_t> keys = {30, 10, 20, -1, 4294967296, 4294967295, 0};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(tree.insert(keys[i]).node->serial, static_cast<int>(i + 1));
    }
    EXPECT_EQ(walk_ids(tree),
              (std::vector<std::int64_t>{-1, 0, 10, 20, 30, 4294967295, 4294967296}));
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(tree.find(keys[i]).node->serial, static_cast<int>(i + 1));
    }
}

// The same 5000 ids from -2500 up go in ascending, descending and shuffled order. Each order must
// give ADDED on the first pass, FOUND on the second and one ascending walk.
TEST(SearchTree, AscendingDescendingAndRandomOrdersWalkInOrder) {
    constexpr int count = 5000;
    std::vector<std::int64_t> ascending(count);
    std::iota(ascending.begin(), ascending.end(), -2500);
    std::vector<std::int64_t> descending(ascending.rbegin(), ascending.rend());
    std::vector<std::int64_t> shuffled = ascending;
    // The fixed seed makes the shuffled order the same on every run.
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(12345));
    for (const auto* order : {&ascending, &descending, &shuffled}) {
        IdTree tree;
        for (std::int64_t key : *order)
            ASSERT_EQ(tree.insert(key).status, ADDED);
        for (std::int64_t key : *order)
            ASSERT_EQ(tree.insert(key).status, FOUND);
        EXPECT_EQ(walk_ids(tree), ascending);
        EXPECT_EQ(tree.node_count, count);
    }
}

// After 200,000 ascending ids the walk must list every id in order with serial equal to id, and
// find must still reach the last one.
TEST(SearchTree, DeepAscendingInsertWalksWithoutRecursion) {
    // An unbalanced tree would be a chain of 200,000 right children here.
    constexpr std::int64_t count = 200000;
    IdTree tree;
    for (std::int64_t id = 1; id <= count; ++id)
        tree.insert(id);
    std::int64_t expected = 1;
    bool in_order = true;
    tree.walk([&](IdTree::Node* node) {
        // in_order stays false after the first mismatch, so one check at the end covers every
        // visit.
        in_order = in_order && node->payload == expected && node->serial == expected;
        ++expected;
    });
    EXPECT_TRUE(in_order);
    // expected reaches count + 1 only if each node was visited exactly once.
    EXPECT_EQ(expected, count + 1);
    EXPECT_EQ(tree.find(count).node->serial, count);
}

// All group-5 records tie under the order. The walk must give them in insertion order, and
// inserting each exact payload again must return its own node.
TEST(SearchTree, TiesWalkInInsertionOrderAndOnlyTheExactKeyIsFound) {
    TaggedTree tree;
    // Group 5 gets many tied records in between records of other groups, so that rebalancing
    // spreads the tie run over different subtrees.
    std::vector<TaggedTree::Node*> group5;
    for (int i = 0; i < 200; ++i) {
        // Tags fall from 1000 to 801, so insertion order is the reverse of tag order and the two
        // cannot be confused.
        group5.push_back(tree.insert(Tagged{5, 1000 - i}).node);
        // Even i adds a group-1 record and odd i a group-9 record, which puts other groups on both
        // sides of the tie run.
        tree.insert(Tagged{i % 2 == 0 ? 1 : 9, i});
    }
    std::vector<int> walked_tags;
    for (TaggedTree::Node* node : walk_nodes(tree)) {
        if (node->payload.group == 5)
            walked_tags.push_back(node->payload.tag);
    }
    std::vector<int> inserted_tags;
    for (TaggedTree::Node* node : group5)
        inserted_tags.push_back(node->payload.tag);
    EXPECT_EQ(walked_tags, inserted_tags);
    for (TaggedTree::Node* node : group5) {
        TaggedTree::Result found = tree.insert(node->payload);
        EXPECT_EQ(found.status, FOUND);
        EXPECT_EQ(found.node, node);
    }
    // {5, 1} ties with every group-5 record but equals none, so it is NOT_FOUND.
    EXPECT_EQ(tree.find(Tagged{5, 1}).status, NOT_FOUND);
}

// The string set orders case-blind: "ab" comes first as a prefix, the three variants of abc keep
// their insertion order, and "abd" follows them. Each variant is its own member, so "aBc" is added
// as the sixth.
TEST(SearchTree, CaseVariantsInAStringSet) {
    StringSet set;
    StringSetNode* abc = tree_insert_strings(set, "abc").node;
    StringSetNode* upper = tree_insert_strings(set, "ABC").node;
    tree_insert_strings(set, "abd");
    tree_insert_strings(set, "ab");
    StringSetNode* mixed = tree_insert_strings(set, "Abc").node;
    EXPECT_EQ(walk_texts(set), (std::vector<std::string>{"ab", "abc", "ABC", "Abc", "abd"}));
    EXPECT_EQ(tree_insert_strings(set, "abc").node, abc);
    EXPECT_EQ(tree_insert_strings(set, "ABC").node, upper);
    EXPECT_EQ(tree_insert_strings(set, "Abc").node, mixed);
    EXPECT_EQ(tree_insert_strings(set, "aBc").status, ADDED);
    EXPECT_EQ(set.node_count, 6);
}

TEST(SearchTree, EqualityIsAskedBeforeOrder) {
    // An order that holds for equal records as well: only a test of equality first finds them.
    SearchTree<LooseTraits> tree;
    auto* node = tree.insert(4).node;
    // Because equality is tested first, the second 4 returns the first node and the count stays 1.
    EXPECT_EQ(tree.insert(4).node, node);
    EXPECT_EQ(tree.node_count, 1);
}

// With insert_if_missing off and allow_duplicates on, find_insert of an equal key adds a node,
// reports DUPLICATE and sets duplicate_seen. The walk gives serials 1, 3, 2, 4, so the duplicate
// sits after the original 1 and before 2.
TEST(SearchTree, AllowDuplicatesGivesDuplicateAfterEqualRecords) {
    IdTree tree;
    tree.insert(std::int64_t{1});
    tree.insert(std::int64_t{2});
    tree.insert_if_missing = false;
    tree.allow_duplicates = true;
    tree.duplicate_seen = false;
    IdTree::Result again = tree.find_insert(std::int64_t{1});
    EXPECT_EQ(again.status, DUPLICATE);
    EXPECT_TRUE(tree.duplicate_seen);
    EXPECT_EQ(again.node->serial, 3);
    tree.duplicate_seen = false;
    EXPECT_EQ(tree.find_insert(std::int64_t{9}).status, ADDED);
    std::vector<int> serials;
    tree.walk([&](IdTree::Node* node) { serials.push_back(node->serial); });
    EXPECT_EQ(serials, (std::vector<int>{1, 3, 2, 4}));
}

// free_subtree releases the nodes under the root and nulls the root link, but node_count stays 3,
// so the next insert gets serial 4.
TEST(SearchTree, FreeingTheRootKeepsTheCount) {
    IdTree tree;
    for (std::int64_t id : {3, 1, 2})
        tree.insert(id);
    IdTree::free_subtree(tree.root);
    EXPECT_TRUE(tree.empty());
    EXPECT_EQ(tree.node_count, 3);
    EXPECT_TRUE(walk_ids(tree).empty());
    IdTree::Result again = tree.insert(std::int64_t{1});
    EXPECT_EQ(again.status, ADDED);
    EXPECT_EQ(again.node->serial, 4);
    // A null link is accepted and stays null.
    SearchTreeNode* none = nullptr;
    IdTree::free_subtree(none);
    EXPECT_EQ(none, nullptr);
}

// With ids 1 to 15, freeing root->left removes every id below the root's, so the walk then starts
// at the root and still ends at 15.
TEST(SearchTree, FreeingAnInnerLinkFreesOnlyThatSubtree) {
    IdTree tree;
    for (std::int64_t id = 1; id <= 15; ++id)
        tree.insert(id);
    SearchTreeNode* root = tree.root;
    const std::int64_t root_id = IdTree::payload_of(root);
    IdTree::free_subtree(root->left);
    EXPECT_EQ(root->left, nullptr);
    const std::vector<std::int64_t> left = walk_ids(tree);
    ASSERT_FALSE(left.empty());
    EXPECT_EQ(left.front(), root_id);
    EXPECT_EQ(left.back(), 15);
}

// For reading, directions 0 and 2 both give the right child and 1 gives the left.
TEST(SearchTree, ChildInDirectionZeroIsTheRightChild) {
    IdTree tree;
    for (std::int64_t id : {2, 1, 3})
        tree.insert(id);
    EXPECT_EQ(IdTree::node_child(tree.root, 0), tree.root->right);
    EXPECT_EQ(IdTree::node_child(tree.root, 2), tree.root->right);
    EXPECT_EQ(IdTree::node_child(tree.root, 1), tree.root->left);
}

TEST(SearchTree, WalkOfAnEmptyTreeVisitsNothing) {
    IdTree tree;
    int visits = 0;
    tree.walk([&](IdTree::Node*) { ++visits; });
    EXPECT_EQ(visits, 0);
    EXPECT_TRUE(tree.empty());
    tree.insert(std::int64_t{1});
    EXPECT_FALSE(tree.empty());
}

// A typed Result converts to the untyped FindResult with the same status and node.
// assign_find_result returns its target, so the call can be chained.
TEST(SearchTree, UntypedResultAndAssignment) {
    IdTree tree;
    FindResult untyped = tree.insert(std::int64_t{1});
    EXPECT_EQ(untyped.status, ADDED);
    EXPECT_EQ(untyped.node, tree.root);
    IdTree::Result target;
    IdTree::Result& same = assign_find_result(target, tree.insert(std::int64_t{1}));
    EXPECT_EQ(&same, &target);
    EXPECT_EQ(target.status, FOUND);
    EXPECT_EQ(target.node, tree.root);
}

// ---- Fatal checks -------------------------------------------------------------------------------

using SearchTreeDeathTest = ::testing::Test;

// With the root's code changed, the next insert exits with code 1 and error 713, naming both the
// expected and the found code.
TEST_F(SearchTreeDeathTest, WrongCodeAtTheRootIsFatal713) {
    IdTree tree;
    tree.insert(std::int64_t{1});
    tree.root->class_code = 222;
    EXPECT_EXIT(tree.insert(std::int64_t{2}), ::testing::ExitedWithCode(1),
                "Error 713: .*Expected code: 111; found code: 222");
}

// Only a child carries the wrong code here, so the check must also be made on nodes below the
// root.
TEST_F(SearchTreeDeathTest, WrongCodeOfAChildIsFatal713) {
    TaggedTree tree;
    for (int i = 0; i < 3; ++i)
        tree.insert(Tagged{i, 0});
    tree.root->right->class_code = 2225;
    EXPECT_EXIT(tree.insert(Tagged{5, 0}), ::testing::ExitedWithCode(1),
                "Expected code: 2223; found code: 2225");
}

// The walk is in order, so ids 1 and 2 are visited before the bad right child 3. The output must
// show exactly those two visits, then a blank line and the error.
TEST_F(SearchTreeDeathTest, WalkStopsAtAWrongCodeAfterTheNodesBeforeIt) {
    IdTree tree;
    for (std::int64_t id : {1, 2, 3})
        tree.insert(id);
    ASSERT_EQ(IdTree::payload_of(tree.root->right), 3);
    tree.root->right->class_code = 7;
    EXPECT_EXIT(
        { tree.walk([](IdTree::Node* node) { std::cerr << "visit " << node->payload << "\n"; }); },
        ::testing::ExitedWithCode(1), "^visit 1\nvisit 2\n\n\\*\\*\\* Error 713: .*found code: 7");
}

// With a wrong code at the root the walk exits before any visit: the output starts with the
// error's blank line.
TEST_F(SearchTreeDeathTest, WalkFromARootOfAnotherKindVisitsNothing) {
    IdTree tree;
    tree.insert(std::int64_t{1});
    tree.root->class_code = 444;
    EXPECT_EXIT(tree.walk([](IdTree::Node*) { std::cerr << "visited\n"; }),
                ::testing::ExitedWithCode(1),
                "^\n\\*\\*\\* Error 713: .*Expected code: 111; found code: 444");
}

// Reading accepts direction 0, but setting a child in direction 0 exits with error 717. The spare
// node carries the right code, so the direction is the only thing refused.
TEST_F(SearchTreeDeathTest, SettingAChildInDirectionZeroIsFatal717) {
    IdTree tree;
    tree.insert(std::int64_t{1});
    IdTree::Node spare(std::int64_t{2});
    spare.class_code = 111;
    EXPECT_EXIT(IdTree::set_node_child(tree.root, 0, &spare), ::testing::ExitedWithCode(1),
                "Error 717: illegal direction argument: 0 to tree pointer access function.");
}

// set_tree_root checks the code of the new root before taking it and exits when it differs.
TEST_F(SearchTreeDeathTest, SettingARootOfAnotherKindIsFatal713) {
    IdTree tree;
    IdTree::Node stranger(std::int64_t{2});
    stranger.class_code = 999;
    EXPECT_EXIT(tree.set_tree_root(&stranger), ::testing::ExitedWithCode(1),
                "Expected code: 111; found code: 999");
}

} // namespace
} // namespace qv

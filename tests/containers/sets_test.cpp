// String and visited sets: exact membership, case-blind order, clearing and freeing.
#include "containers/string_set.h"
#include "containers/visited_set.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qv {
namespace {

// Copies each payload in the set's walk order.
std::vector<std::string> walk_texts(const StringSet& set) {
    std::vector<std::string> texts;
    walk_string_tree(set, [&](StringSetNode* node) { texts.push_back(node->payload); });
    return texts;
}

// A repeated text returns the first node with FOUND, and string-set nodes carry code 999.
TEST(StringSet, SameTextTwiceIsOneMember) {
    StringSet set;
    StringSet::Result first = tree_insert_strings(set, "&amp;");
    StringSet::Result second = tree_insert_strings(set, "&amp;");
    EXPECT_EQ(first.status, ADDED);
    EXPECT_EQ(second.status, FOUND);
    EXPECT_EQ(second.node, first.node);
    EXPECT_EQ(set.node_count, 1);
    EXPECT_EQ(first.node->class_code, 999);
}

// The compare goes byte by byte with case folded: '#' sorts before 'a', so the numeric references
// come first. Among them "1000", "233" and "8364" order by their first digits 1, 2 and 8.
TEST(StringSet, EncodingTextsListInCaseBlindCharacterOrder) {
    StringSet set;
    for (const char* text : {"&amp;", "&quot;", "&gt;", "&lt;", "&#233;", "&#1000;", "&#8364;"}) {
        tree_insert_strings(set, text);
    }
    EXPECT_EQ(walk_texts(set), (std::vector<std::string>{"&#1000;", "&#233;", "&#8364;", "&amp;",
                                                         "&gt;", "&lt;", "&quot;"}));
}

// Case variants tie under the case-blind order and walk in entry order (Orders, ORDERS, orders),
// while "Order" precedes them all as a prefix.
TEST(StringSet, CaseVariantsAreSeparateMembersInEntryOrder) {
    StringSet set;
    for (const char* text : {"Orders", "b", "ORDERS", "a", "orders", "Order"}) {
        EXPECT_EQ(tree_insert_strings(set, text).status, ADDED) << text;
    }
    EXPECT_EQ(walk_texts(set),
              (std::vector<std::string>{"a", "b", "Order", "Orders", "ORDERS", "orders"}));
}

// The empty text sorts first, and a text starting with byte 0xE9 comes before "A".
TEST(StringSet, BytesAbove127SortBeforeAscii) {
    StringSet set;
    tree_insert_strings(set, "A");
    tree_insert_strings(set, "\xe9t\xe9");
    tree_insert_strings(set, "");
    EXPECT_EQ(walk_texts(set), (std::vector<std::string>{"", "\xe9t\xe9", "A"}));
}

// free_tree_nodes empties the walk but node_count stays 2, so the next node gets serial 3.
TEST(StringSet, FreeTreeNodesEmptiesTheSetAndCountContinues) {
    StringSet set;
    tree_insert_strings(set, "x");
    tree_insert_strings(set, "y");
    free_tree_nodes(set.root);
    EXPECT_TRUE(walk_texts(set).empty());
    EXPECT_EQ(tree_insert_strings(set, "x").node->serial, 3);
}

// tree_find_insert_strings uses the flags as they are set. With insert_if_missing off a missing
// text gives NOT_FOUND, and with it on the same text is ADDED.
TEST(StringSet, FindInsertWithFlagsAsTheyStand) {
    StringSet set;
    set.insert_if_missing = false;
    set.allow_duplicates = false;
    set.duplicate_seen = false;
    EXPECT_EQ(tree_find_insert_strings(set, "x", 0, nullptr).status, NOT_FOUND);
    set.insert_if_missing = true;
    EXPECT_EQ(tree_find_insert_strings(set, "x", 0, nullptr).status, ADDED);
}

// Keys order by file number first, then by id as a signed number, so {1, -3} comes before {1, 2}.
// The same id in two files makes two different keys.
TEST(VisitedSet, KeysDifferByFileNumberAndOrderSigned) {
    VisitedSet set;
    EXPECT_EQ(tree_insert_visited(set, {2, 5}).status, ADDED);
    EXPECT_EQ(tree_insert_visited(set, {1, 5}).status, ADDED);
    EXPECT_EQ(tree_insert_visited(set, {1, 2}).status, ADDED);
    EXPECT_EQ(tree_insert_visited(set, {1, -3}).status, ADDED);
    EXPECT_EQ(tree_insert_visited(set, {1, 5}).status, FOUND);
    std::vector<std::pair<int, long long>> walked;
    set.walk([&](VisitedSetNode* node) {
        walked.emplace_back(node->payload.file_number, node->payload.id);
    });
    EXPECT_EQ(walked, (std::vector<std::pair<int, long long>>{{1, -3}, {1, 2}, {1, 5}, {2, 5}}));
    EXPECT_TRUE(visited_script_less({1, -3}, {1, 2}));
    EXPECT_FALSE(visited_script_equal({1, 5}, {2, 5}));
}

TEST(VisitedSet, CascadeUseWithClear) {
    VisitedSet set;
    tree_clear_visited(set); // empty: nothing happens
    EXPECT_EQ(set.node_count, 0);

    tree_insert_visited(set, {1, 10}); // the cascade's root
    set.insert_if_missing = true;
    set.allow_duplicates = false;
    set.duplicate_seen = false;
    VisitedSet::Result result;
    // With insert_if_missing on, an entry equal to the stored root is FOUND and a new entry is
    // ADDED.
    assign_find_result(result, tree_find_insert_visited(set, {1, 10}, 0, nullptr));
    EXPECT_EQ(result.status, FOUND); // an entry equal to the root: no block again
    assign_find_result(result, tree_find_insert_visited(set, {1, 11}, 0, nullptr));
    EXPECT_EQ(result.status, ADDED);

    // Clearing empties the set but keeps node_count and the flags, so the next insert is ADDED
    // with serial 3.
    tree_clear_visited(set);
    EXPECT_TRUE(set.empty());
    EXPECT_EQ(set.node_count, 2);
    EXPECT_TRUE(set.insert_if_missing);
    VisitedSet::Result again = tree_insert_visited(set, {1, 10});
    EXPECT_EQ(again.status, ADDED);
    EXPECT_EQ(again.node->serial, 3);
}

TEST(VisitedSet, FreeSubtreeOnAnEmptyLink) {
    SearchTreeNode* link = nullptr;
    // The visited-set free function also accepts a null link and leaves it null.
    tree_free_subtree(link);
    EXPECT_EQ(link, nullptr);
}

using SetsDeathTest = ::testing::Test;

// The message runs over two lines, with the second indented by fifteen spaces before "Expected
// code".
TEST_F(SetsDeathTest, StringSetNodeOfAnotherTreeIsFatal713) {
    StringSet set;
    tree_insert_strings(set, "a");
    set.root->class_code = 1111;
    EXPECT_EXIT(tree_insert_strings(set, "b"), ::testing::ExitedWithCode(1),
                "Error 713: validation failure during tree traversal;\n {15}Expected code: 999; "
                "found code: 1111");
}

// Direction 3 is refused with error 717 by the visited-set setter as well.
TEST_F(SetsDeathTest, VisitedSetSetChildWithDirectionThreeIsFatal717) {
    VisitedSet set;
    tree_insert_visited(set, {1, 1});
    VisitedSetNode spare(VisitedKey{1, 2});
    spare.class_code = 999;
    EXPECT_EXIT(set_node_child_visited(set.root, 3, &spare), ::testing::ExitedWithCode(1),
                "Error 717: illegal direction argument: 3 to tree pointer access function.");
}

} // namespace
} // namespace qv

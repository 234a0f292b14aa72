// Unique lists: order of addition, refusal of equal values, duplicates mode, long lists.
#include "containers/unique_list.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qv {
namespace {

/// A pair whose equality looks at `second` only, as the uses-lists do; `equal` counts its calls.
struct Pair {
    int first;
    int second;
};
int pair_equal_calls = 0;
struct PairTraits {
    using Value = Pair;
    static bool equal(const Pair& stored, const Pair& added) {
        ++pair_equal_calls;
        return stored.second == added.second;
    }
    static std::size_t hash(const Pair& value) { return std::hash<int>{}(value.second); }
};
using PairList = UniqueList<PairTraits>;

/// Equality without a hash: the list falls back to scanning.
struct UnhashedTraits {
    using Value = int;
    static bool equal(const int& stored, const int& added) { return stored == added; }
};

template <class List> std::vector<typename List::Value> values_of(const List& list) {
    std::vector<typename List::Value> values;
    list_for_each(list, [&](typename List::Node* node) { values.push_back(node->value); });
    return values;
}

std::vector<int> seconds_of(const PairList& list) {
    std::vector<int> values;
    list.for_each([&](PairList::Node* node) { values.push_back(node->value.second); });
    return values;
}

TEST(UniqueList, FirstAddAsksNoEquality) {
    PairList list;
    pair_equal_calls = 0;
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(list_add_unique(list, Pair{1, 7}));
    EXPECT_EQ(pair_equal_calls, 0);
    EXPECT_EQ(list.count(), 1);
    EXPECT_FALSE(list_empty(list));
}

TEST(UniqueList, EqualValueIsRefusedAndOrderKept) {
    PairList list;
    EXPECT_TRUE(list.add(Pair{0, 1}));  // x
    EXPECT_TRUE(list.add(Pair{0, 2}));  // y
    EXPECT_FALSE(list.add(Pair{9, 1})); // x again (first member differs: not compared)
    EXPECT_TRUE(list.add(Pair{0, 3}));  // z
    EXPECT_FALSE(list.add(Pair{0, 1}));
    EXPECT_EQ(seconds_of(list), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(list.head()->value.first, 0);
}

TEST(UniqueList, DuplicatesModeKeepsEveryEntry) {
    PairList list(true);
    EXPECT_TRUE(list.allow_duplicates());
    EXPECT_TRUE(list.add(Pair{2, 999}));
    EXPECT_TRUE(list.add(Pair{2, 0}));
    EXPECT_TRUE(list.add(Pair{2, 999}));
    EXPECT_EQ(seconds_of(list), (std::vector<int>{999, 0, 999}));
    EXPECT_EQ(list.count(), 3);
    // Past the length at which a list without duplicates gets its index, the switch and the count
    // still hold.
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(list.add(Pair{2, 999}));
    EXPECT_TRUE(list.allow_duplicates());
    EXPECT_EQ(list.count(), 23);
}

TEST(UniqueList, LongListsKeepOrderAndRefuseRepeatsPastTheIndexThreshold) {
    PairList list;
    std::vector<int> expected;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 1000; ++i) {
            const int value = (i * 7919) % 1000; // every value once per round, scrambled
            const bool added = list.add(Pair{round, value});
            EXPECT_EQ(added, round == 0) << value;
            if (round == 0)
                expected.push_back(value);
        }
    }
    EXPECT_EQ(seconds_of(list), expected);
    EXPECT_EQ(list.count(), 1000);
    EXPECT_FALSE(list.allow_duplicates());
}

TEST(UniqueList, WithoutHashStillRefusesRepeats) {
    UniqueList<UnhashedTraits> list;
    for (int i = 0; i < 20; ++i)
        list.add(i % 12);
    EXPECT_EQ(list.count(), 12);
    EXPECT_EQ(values_of(list).back(), 11);
}

TEST(UniqueList, ForEachOnAnEmptyListMakesNoCall) {
    PairList list;
    int calls = 0;
    list.for_each([&](PairList::Node*) { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(list.head(), nullptr);
}

TEST(StringList, LetterCaseCountsAndRepeatsAreHeldOnce) {
    StringList lines;
    EXPECT_TRUE(list_add_unique_strings(lines, "Set Field [Total]"));
    EXPECT_TRUE(list_add_unique_strings(lines, "set field [total]"));
    EXPECT_FALSE(list_add_unique_strings(lines, "Set Field [Total]"));
    EXPECT_EQ(values_of(lines),
              (std::vector<std::string>{"Set Field [Total]", "set field [total]"}));
}

} // namespace
} // namespace qv

namespace qv {
namespace {

TEST(UniqueList, RangeForVisitsValuesInOrder) {
    StringList list;
    for (const char* text : {"b", "a", "b", "c"})
        list.add(std::string(text));
    std::string joined;
    for (const std::string& text : list)
        joined += text;
    EXPECT_EQ(joined, "bac");
}

// A walk reaches the values added while it runs, whether it is at the first, a middle or the last
// node when they are added; the list's header is two words.
TEST(UniqueList, WalksReachValuesAddedDuringTheWalk) {
    static_assert(sizeof(StringList) == 2 * sizeof(void*));
    for (int at = 0; at < 3; ++at) {
        StringList list;
        for (const char* text : {"a", "b", "c"})
            list.add(std::string(text));
        std::string by_visit;
        int seen = 0;
        list.for_each([&](StringList::Node* node) {
            by_visit += node->value;
            if (seen++ == at)
                list.add("x");
        });
        EXPECT_EQ(by_visit, "abcx") << at;

        std::string by_range;
        seen = 0;
        for (const std::string& text : list) {
            by_range += text;
            if (seen++ == at)
                list.add("y");
        }
        EXPECT_EQ(by_range, "abcxy") << at;
        EXPECT_EQ(list.count(), 5);
    }
}

} // namespace
} // namespace qv

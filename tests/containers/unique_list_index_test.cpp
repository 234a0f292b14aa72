// Unique lists around the length from which equality is answered through a hash index.
#include "containers/unique_list.h"

#include <cstddef>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qv {
namespace {

/// A hash that puts many values in one bucket, so the index must still ask for equality.
struct CrowdedTraits {
    using Value = int;
    static bool equal(const int& stored, const int& added) { return stored == added; }
    static std::size_t hash(const int& value) { return static_cast<std::size_t>(value % 3 + 3); }
};

/// Distinct values in a scrambled order, so the list order is not the order of the values.
std::vector<int> scrambled(int count) {
    std::vector<int> values;
    for (int i = 0; i < count; ++i)
        values.push_back((i * 7919) % 10007 - 5000);
    return values;
}

template <class List> std::vector<int> values_of(const List& list) {
    std::vector<int> values;
    for (int value : list)
        values.push_back(value);
    return values;
}

template <class List> void fill_offering_repeats(List& list, const std::vector<int>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        ASSERT_TRUE(list.add(values[i])) << "new value " << values[i] << " at " << i;
        // Repeats of values taken before, at and after the index was made are refused.
        std::vector<std::size_t> earlier;
        if (values.size() <= 16) {
            for (std::size_t j = 0; j <= i; ++j)
                earlier.push_back(j);
        } else {
            earlier = {0, i / 2, i, i > 7 ? i - 7 : 0};
        }
        for (std::size_t j : earlier) {
            ASSERT_FALSE(list.add(values[j])) << "repeat " << values[j] << " at " << i;
        }
        ASSERT_EQ(list.count(), static_cast<std::int32_t>(i + 1));
    }
}

template <class List> void check_lengths() {
    for (int count : {1, 7, 8, 9, 10, 16, 17, 1000}) {
        SCOPED_TRACE(count);
        const std::vector<int> values = scrambled(count);
        List list;
        fill_offering_repeats(list, values);
        EXPECT_EQ(values_of(list), values);
        // Every value offered again once more at the end: all refused, nothing changes.
        for (int value : values)
            EXPECT_FALSE(list.add(value)) << value;
        EXPECT_EQ(list.count(), count);
        EXPECT_EQ(values_of(list), values);
        // A new value still goes to the end.
        EXPECT_TRUE(list.add(99999));
        EXPECT_FALSE(list.add(99999));
        EXPECT_EQ(values_of(list).back(), 99999);
    }
}

TEST(UniqueListIndex, RefusesRepeatsAndKeepsOrderAcrossTheThreshold) {
    check_lengths<UniqueList<PlainListTraits<int>>>();
}

TEST(UniqueListIndex, CrowdedHashBucketsStillCompareValues) {
    check_lengths<UniqueList<CrowdedTraits>>();
}

TEST(UniqueListIndex, StringsPastTheThreshold) {
    StringList list;
    std::vector<std::string> expected;
    for (int i = 0; i < 30; ++i) {
        const std::string text = "Name" + std::to_string(i);
        EXPECT_TRUE(list_add_unique_strings(list, text));
        EXPECT_FALSE(list_add_unique_strings(list, "Name0"));
        EXPECT_FALSE(list_add_unique_strings(list, text));
        if (i == 20) {
            EXPECT_TRUE(list_add_unique_strings(list, "name0")); // letter case counts
        }
        expected.push_back(text);
        if (i == 20)
            expected.push_back("name0");
    }
    std::vector<std::string> held;
    for (const std::string& text : list)
        held.push_back(text);
    EXPECT_EQ(held, expected);
}

TEST(UniqueListIndex, DuplicatesModeKeepsRepeatsPastTheThreshold) {
    UniqueList<PlainListTraits<int>> list(true);
    std::vector<int> expected;
    for (int i = 0; i < 20; ++i) {
        EXPECT_TRUE(list.add(i % 4));
        expected.push_back(i % 4);
    }
    EXPECT_EQ(values_of(list), expected);
}

} // namespace
} // namespace qv

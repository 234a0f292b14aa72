// The flat hash index from 64-bit keys to nodes.
#include "containers/key_index.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <vector>

namespace qv {
namespace {

constexpr std::int64_t two_32 = std::int64_t{1} << 32;

TEST(KeyIndex, EmptyIndexFindsNothing) {
    KeyIndex<int> index;
    EXPECT_EQ(index.find(0), nullptr);
    EXPECT_EQ(index.find(-1), nullptr);
}

TEST(KeyIndex, CollidingAndEdgeKeysAcrossGrowth) {
    // Keys that share their low or high halves, 0, negatives and the extremes, entered one by one:
    // after every add each key entered so far is found with its own node and the others are not.
    std::vector<std::int64_t> keys;
    for (std::int64_t k = 0; k < 40; ++k) {
        keys.push_back(k);
        keys.push_back(k + two_32);
        keys.push_back(-k - 1);
        keys.push_back(k * two_32);
        keys.push_back(-(k + 1) * two_32);
    }
    keys.push_back(std::numeric_limits<std::int64_t>::min());
    keys.push_back(std::numeric_limits<std::int64_t>::max());
    // k * 2^32 for k = 0 repeats 0: keep the first only.
    std::vector<std::int64_t> distinct;
    std::map<std::int64_t, int> seen;
    for (std::int64_t key : keys) {
        if (seen.emplace(key, 0).second)
            distinct.push_back(key);
    }

    std::vector<int> nodes(distinct.size());
    KeyIndex<int> index;
    for (std::size_t n = 0; n < distinct.size(); ++n) {
        index.add(distinct[n], &nodes[n]);
        for (std::size_t i = 0; i < distinct.size(); ++i) {
            EXPECT_EQ(index.find(distinct[i]), i <= n ? &nodes[i] : nullptr)
                << "key " << distinct[i] << " after " << n + 1 << " adds";
        }
    }
}

TEST(KeyIndex, DirectLookUpGivesOnlyKeysOfTheDirectTable) {
    // Small keys (0 to 63 always, and up to four per entry) sit in the direct table; a far key, a
    // negative one and a missing one give null there, though `find` still has the first two.
    KeyIndex<int> index;
    int small = 0;
    int edge = 0;
    int far = 0;
    int negative = 0;
    index.add(5, &small);
    index.add(63, &edge);
    index.add(two_32, &far);
    index.add(-7, &negative);
    EXPECT_EQ(index.find_direct(5), &small);
    EXPECT_EQ(index.find_direct(63), &edge);
    EXPECT_EQ(index.find_direct(6), nullptr);
    EXPECT_EQ(index.find_direct(two_32), nullptr);
    EXPECT_EQ(index.find_direct(-7), nullptr);
    EXPECT_EQ(index.find(two_32), &far);
    EXPECT_EQ(index.find(-7), &negative);
    EXPECT_EQ(KeyIndex<int>().find_direct(0), nullptr);
}

TEST(KeyIndex, ManyKeysAndMissingNeighbours) {
    KeyIndex<int> index;
    std::vector<int> nodes(20000);
    for (std::int64_t i = 0; i < 20000; ++i)
        index.add(3 * i - 30000, &nodes[i]);
    for (std::int64_t i = 0; i < 20000; ++i) {
        ASSERT_EQ(index.find(3 * i - 30000), &nodes[i]) << i;
        ASSERT_EQ(index.find(3 * i - 29999), nullptr) << i;
        ASSERT_EQ(index.find(3 * i - 30000 + two_32), nullptr) << i;
    }
}

TEST(KeyIndex, KeysEnteredBeforeTheSmallKeysCatchUpAreStillFound) {
    // Descending keys: the large ones come while the index is small, the small ones later.
    KeyIndex<int> index;
    std::vector<int> nodes(1001);
    for (std::int64_t k = 1000; k >= 0; --k) {
        index.add(k, &nodes[static_cast<std::size_t>(k)]);
        ASSERT_EQ(index.find(1000), &nodes[1000]) << k;
        ASSERT_EQ(index.find(k), &nodes[static_cast<std::size_t>(k)]);
        if (k > 0) {
            ASSERT_EQ(index.find(k - 1), nullptr) << k;
        }
    }
    for (std::int64_t k = 0; k <= 1000; ++k)
        ASSERT_EQ(index.find(k), &nodes[static_cast<std::size_t>(k)]) << k;
    EXPECT_EQ(index.find(1001), nullptr);
    EXPECT_EQ(index.find(4096), nullptr);
    EXPECT_EQ(index.find(-1), nullptr);
}

TEST(KeyIndex, ClearForgetsEverythingAndTheIndexCanBeFilledAgain) {
    KeyIndex<int> index;
    int a = 0;
    int b = 0;
    for (std::int64_t k = 0; k < 100; ++k)
        index.add(k, &a);
    index.clear();
    for (std::int64_t k = 0; k < 100; ++k)
        EXPECT_EQ(index.find(k), nullptr);
    index.add(5, &b);
    EXPECT_EQ(index.find(5), &b);
    EXPECT_EQ(index.find(6), nullptr);
}

} // namespace
} // namespace qv

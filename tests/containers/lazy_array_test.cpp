// Tables whose storage is made at the first write.
#include "containers/lazy_array.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace qv {
namespace {

using Ints = LazyArray<int, 5>;
using Texts = LazyArray<std::string, 3>;

// These tests read through const references or std::as_const, because a const read of an absent
// table gives defaults and makes no storage, while the write through the non-const subscript is
// what makes it.
TEST(LazyArray, ConstReadOfAnAbsentTableGivesDefaultsAndMakesNoStorage) {
    const Ints ints;
    const Texts texts;
    // size() is called on the type itself, so the loops need no table to learn how many elements
    // there are.
    for (std::size_t i = 0; i < Ints::size(); ++i)
        EXPECT_EQ(ints[i], 0);
    for (std::size_t i = 0; i < Texts::size(); ++i)
        EXPECT_EQ(texts[i], "");
    EXPECT_FALSE(ints.has_storage());
    EXPECT_FALSE(texts.has_storage());
}

TEST(LazyArray, FirstWriteMakesStorageWithTheOtherElementsAtDefault) {
    Ints ints;
    ints[3] = 42;
    ASSERT_TRUE(ints.has_storage());
    const Ints& view = ints;
    const std::vector<int> expected = {0, 0, 0, 42, 0};
    for (std::size_t i = 0; i < Ints::size(); ++i)
        EXPECT_EQ(view[i], expected[i]) << i;

    Texts texts;
    texts[0] = "alpha";
    // += on an element never written starts from the default empty string, so element 2 ends as
    // "omega".
    texts[2] += "omega";
    const Texts& texts_view = texts;
    EXPECT_EQ(texts_view[0], "alpha");
    EXPECT_EQ(texts_view[1], "");
    EXPECT_EQ(texts_view[2], "omega");
}

TEST(LazyArray, WritesToOneTableLeaveTheSharedDefaultAlone) {
    // An absent table reads a shared default; writing elsewhere must never change what it reads.
    Texts written;
    // This write must not reach the default that absent tables read, which a fresh absent table
    // checks next.
    written[1] = "changed";
    const Texts absent;
    EXPECT_EQ(absent[1], "");
    EXPECT_FALSE(absent.has_storage());
}

TEST(LazyArray, CopiesHoldTheirOwnValues) {
    Texts source;
    source[0] = "a";
    source[2] = "c";
    // The copy gets storage of its own, so later writes to either table do not show through the
    // other.
    Texts copy(source);
    ASSERT_TRUE(copy.has_storage());
    source[0] = "changed";
    copy[2] = "also changed";
    const Texts& copy_view = copy;
    const Texts& source_view = source;
    EXPECT_EQ(copy_view[0], "a");
    EXPECT_EQ(copy_view[1], "");
    EXPECT_EQ(copy_view[2], "also changed");
    EXPECT_EQ(source_view[2], "c");

    Texts assigned;
    assigned[1] = "old";
    // Assignment replaces every element, so the "old" in element 1 gives way to the source's empty
    // default.
    assigned = source;
    const Texts& assigned_view = assigned;
    EXPECT_EQ(assigned_view[0], "changed");
    EXPECT_EQ(assigned_view[1], "");
    EXPECT_EQ(assigned_view[2], "c");

    // Self-assignment must keep the values, so assignment must not drop its storage before it
    // reads the source.
    assigned = assigned; // self-assignment keeps the values
    EXPECT_EQ(assigned_view[0], "changed");
    EXPECT_EQ(assigned_view[2], "c");
}

TEST(LazyArray, AnAbsentTableCopiesAsAbsent) {
    const Ints absent;
    Ints copy(absent);
    EXPECT_FALSE(copy.has_storage());

    Ints assigned;
    assigned[0] = 7;
    // Assigning an absent table drops the storage the write above made, and reads fall back to the
    // default 0.
    assigned = absent;
    EXPECT_FALSE(assigned.has_storage());
    EXPECT_EQ(std::as_const(assigned)[0], 0);
}

TEST(LazyArray, MoveTakesTheStorageOver) {
    Ints source;
    source[4] = 9;
    Ints moved(std::move(source));
    EXPECT_TRUE(moved.has_storage());
    EXPECT_EQ(std::as_const(moved)[4], 9);
}

} // namespace
} // namespace qv

// Tables whose storage is made at the first write, and containers owned on demand.
#include "containers/lazy_array.h"
#include "containers/unique_list.h"
#include "model/owned.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace qv {
namespace {

using Ints = LazyArray<int, 5>;
using Texts = LazyArray<std::string, 3>;

TEST(LazyArray, ConstReadOfAnAbsentTableGivesDefaultsAndMakesNoStorage) {
    const Ints ints;
    const Texts texts;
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
    texts[2] += "omega";
    const Texts& texts_view = texts;
    EXPECT_EQ(texts_view[0], "alpha");
    EXPECT_EQ(texts_view[1], "");
    EXPECT_EQ(texts_view[2], "omega");
}

TEST(LazyArray, WritesToOneTableLeaveTheSharedDefaultAlone) {
    // An absent table reads a shared default; writing elsewhere must never change what it reads.
    Texts written;
    written[1] = "changed";
    const Texts absent;
    EXPECT_EQ(absent[1], "");
    EXPECT_FALSE(absent.has_storage());
}

TEST(LazyArray, CopiesHoldTheirOwnValues) {
    Texts source;
    source[0] = "a";
    source[2] = "c";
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
    assigned = source;
    const Texts& assigned_view = assigned;
    EXPECT_EQ(assigned_view[0], "changed");
    EXPECT_EQ(assigned_view[1], "");
    EXPECT_EQ(assigned_view[2], "c");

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

TEST(LazyArray, CopiedOwnedElementsStartEmpty) {
    using Lists = LazyArray<LazyOwned<std::vector<int>>, 3>;
    Lists source;
    source[1].create().push_back(5);
    Lists copy(source);
    EXPECT_TRUE(copy.has_storage());
    EXPECT_FALSE(std::as_const(copy)[1]);
    ASSERT_TRUE(std::as_const(source)[1]);
    EXPECT_EQ(std::as_const(source)[1]->size(), 1u);
}

TEST(Owned, AnAbsentContainerReadsAsEmptyAndIsMadeOnTheFirstWrite) {
    Owned<StringList> owned;
    const Owned<StringList>& reader = owned;
    EXPECT_FALSE(owned);
    EXPECT_EQ(owned.get(), nullptr);
    EXPECT_TRUE(reader->empty()); // a const read makes nothing
    EXPECT_EQ((*reader).count(), 0);
    EXPECT_FALSE(owned);
    EXPECT_TRUE(owned->add(std::string("a"))); // the first write through `->` makes it
    ASSERT_TRUE(owned);
    EXPECT_EQ(reader->count(), 1);
    EXPECT_EQ(&owned.create(), owned.get()); // create keeps the container made
    Owned<StringList> copy(owned);
    EXPECT_FALSE(copy);
}

TEST(LazyOwned, AbsentUntilCreatedThenTheSameContainer) {
    LazyOwned<std::vector<int>> owned;
    EXPECT_FALSE(owned);
    EXPECT_EQ(owned.get(), nullptr);
    std::vector<int>& made = owned.create(3, 1);
    EXPECT_TRUE(owned);
    EXPECT_EQ(owned.get(), &made);
    EXPECT_EQ(&owned.create(), &made); // a second create keeps the first container
    EXPECT_EQ(owned->size(), 3u);
}

TEST(LazyOwned, ACopyStartsWithoutAContainer) {
    LazyOwned<std::string> owned;
    owned.create("kept");
    LazyOwned<std::string> copy(owned);
    EXPECT_FALSE(copy);
    ASSERT_TRUE(owned);
    EXPECT_EQ(*owned, "kept");

    LazyOwned<std::string> target;
    target.create("own");
    target = owned; // assignment keeps the target's own container
    EXPECT_EQ(*target, "own");
    EXPECT_NE(target.get(), owned.get());
}

} // namespace
} // namespace qv

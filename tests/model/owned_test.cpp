// Containers a model object owns on demand, alone and as the elements of a lazy table.
#include "containers/lazy_array.h"
#include "containers/unique_list.h"
#include "model/owned.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace qv {
namespace {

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

// Node storage from per-size pools: distinct, aligned, reusable, separate per size.
#include "containers/block_pool.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <new>
#include <set>
#include <vector>

namespace qv {
namespace {

bool aligned_to(const void* p, std::size_t alignment) {
    return reinterpret_cast<std::uintptr_t>(p) % alignment == 0;
}

/// Fills each block with a byte of its own, then checks every block still holds it: two live
/// blocks that overlap would spoil one another's pattern.
void fill_and_check(const std::vector<void*>& blocks, std::size_t size) {
    for (std::size_t i = 0; i < blocks.size(); ++i)
        std::memset(blocks[i], static_cast<int>(i * 37 + 1) & 0xff, size);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const unsigned char expected = static_cast<unsigned char>((i * 37 + 1) & 0xff);
        const unsigned char* bytes = static_cast<const unsigned char*>(blocks[i]);
        for (std::size_t b = 0; b < size; ++b) {
            ASSERT_EQ(bytes[b], expected) << "block " << i << " byte " << b;
        }
    }
}

template <std::size_t Size, std::size_t Align> void exercise_pool(std::size_t count) {
    SCOPED_TRACE(testing::Message() << "size " << Size << " align " << Align);
    BlockPool& pool = pool_for<Size, Align>();
    EXPECT_EQ(&pool, &(pool_for<Size, Align>())); // one pool per size

    // Enough blocks to need several slabs.
    std::vector<void*> blocks;
    for (std::size_t i = 0; i < count; ++i)
        blocks.push_back(pool.allocate());
    EXPECT_EQ(std::set<void*>(blocks.begin(), blocks.end()).size(), count);
    for (void* block : blocks)
        ASSERT_TRUE(aligned_to(block, Align)) << block;
    fill_and_check(blocks, Size);

    // Every other block freed: as many allocations take exactly those back.
    std::set<void*> freed;
    for (std::size_t i = 0; i < count; i += 2) {
        freed.insert(blocks[i]);
        pool.deallocate(blocks[i]);
    }
    std::set<void*> again;
    for (std::size_t i = 0; i < count; i += 2) {
        blocks[i] = pool.allocate();
        again.insert(blocks[i]);
    }
    EXPECT_EQ(again, freed);
    fill_and_check(blocks, Size);

    // Past the freed ones the pool hands out fresh storage again.
    void* fresh = pool.allocate();
    EXPECT_EQ(std::count(blocks.begin(), blocks.end(), fresh), 0);
    blocks.push_back(fresh);
    fill_and_check(blocks, Size);
    for (void* block : blocks)
        pool.deallocate(block);
}

// Sizes and alignments no container node has, so these pools hold only this test's blocks.
TEST(BlockPoolDeathTest, ASlabThatCannotBeHadGoesToTheNewHandler) {
#if defined(QV_PLAIN_NODE_HEAP) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers' allocators end the process on a request this large instead "
                    "of calling the new-handler";
#else
    // Blocks of 4 TiB: the first slab (16 blocks) is more than any machine can give.
    EXPECT_EXIT(
        {
            std::set_new_handler([] { std::_Exit(7); });
            BlockPool pool(std::size_t{1} << 42, 8);
            void* volatile block = pool.allocate();
            static_cast<void>(block);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(7), "");
#endif
}

TEST(BlockPool, BlocksAreDistinctAlignedAndReusable) {
    exercise_pool<1, 1>(3000);
    exercise_pool<33, 1>(5000);
    exercise_pool<100, 32>(5000);
    exercise_pool<72, 64>(3000);
    exercise_pool<4000, 16>(600);
}

TEST(BlockPool, PoolsOfDifferentSizesAreSeparate) {
    BlockPool& small = pool_for<17, 1>();
    BlockPool& large = pool_for<200, 8>();
    ASSERT_NE(&small, &large);
    std::vector<void*> small_blocks;
    std::vector<void*> large_blocks;
    for (int i = 0; i < 2000; ++i) {
        small_blocks.push_back(small.allocate());
        large_blocks.push_back(large.allocate());
    }
    std::vector<void*> all = small_blocks;
    all.insert(all.end(), large_blocks.begin(), large_blocks.end());
    // Each block filled over the larger size would spill into a neighbour of its own pool, so
    // fill each pool's blocks over its own size, interleaved, and check both.
    for (std::size_t i = 0; i < small_blocks.size(); ++i) {
        std::memset(small_blocks[i], 0x5a, 17);
        std::memset(large_blocks[i], 0xa5, 200);
    }
    for (std::size_t i = 0; i < small_blocks.size(); ++i) {
        const unsigned char* s = static_cast<const unsigned char*>(small_blocks[i]);
        const unsigned char* l = static_cast<const unsigned char*>(large_blocks[i]);
        for (int b = 0; b < 17; ++b)
            ASSERT_EQ(s[b], 0x5a) << i;
        for (int b = 0; b < 200; ++b)
            ASSERT_EQ(l[b], 0xa5) << i;
    }
    EXPECT_EQ(std::set<void*>(all.begin(), all.end()).size(), all.size());

    // A block given back to one pool is not handed out by the other.
    small.deallocate(small_blocks.back());
    void* from_large = large.allocate();
    EXPECT_NE(from_large, small_blocks.back());
    EXPECT_EQ(small.allocate(), small_blocks.back());
    large_blocks.push_back(from_large);
    for (void* block : small_blocks)
        small.deallocate(block);
    for (void* block : large_blocks)
        large.deallocate(block);
}

struct TinyNode {
    char c;
};
struct PlainNode {
    std::int64_t a;
    std::int64_t b;
    void* c;
};
struct alignas(64) WideNode {
    char bytes[40];
};

template <class Node> void exercise_nodes() {
    SCOPED_TRACE(testing::Message() << "node size " << sizeof(Node) << " align " << alignof(Node));
    for (int round = 0; round < 3; ++round) {
        std::vector<void*> nodes;
        for (int i = 0; i < 4000; ++i)
            nodes.push_back(allocate_node<Node>());
        EXPECT_EQ(std::set<void*>(nodes.begin(), nodes.end()).size(), nodes.size());
        const auto misaligned = std::count_if(nodes.begin(), nodes.end(), [](void* node) {
            return !aligned_to(node, alignof(Node));
        });
        EXPECT_EQ(misaligned, 0);
        if (misaligned == 0)
            fill_and_check(nodes, sizeof(Node));
        for (void* node : nodes)
            free_node<Node>(node);
    }
    free_node<Node>(nullptr); // no effect
}

TEST(BlockPool, NodeStorageIsDistinctAlignedAndUsableAfterFreeing) {
    exercise_nodes<TinyNode>();
    exercise_nodes<PlainNode>();
    exercise_nodes<WideNode>();
}

} // namespace
} // namespace qv

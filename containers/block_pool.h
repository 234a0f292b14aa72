#pragma once
/// \file
/// `BlockPool`: storage for the nodes of the containers (search trees, unique lists). A model holds
/// millions of nodes of a few fixed sizes that live until their container is destroyed; a pool per
/// node size hands them out from large slabs, without a per-node heap header, and takes freed nodes
/// back for reuse.
///
/// Contract:
/// - `pool_for<Size, Align>()` is the calling thread's pool of that node size; it lives until the
///   program ends (never destroyed, so containers destroyed at exit, or nodes made on a thread that
///   has ended, can still give their nodes back).
/// - `allocate()` returns uninitialised storage of the pool's size and alignment; `deallocate(p)`
///   takes back storage that came from a pool of the same size. A pool is used by one thread only.
/// - Slabs grow from small (a short test run stays small) to large, on ordinary pages. A pool asks
///   the system to map a slab's pages a step (256 KiB) at a time, just before it hands out the
///   first block of the step: one call instead of a page fault per page, and never more than a
///   step beyond the blocks handed out. Slabs are never returned to the system.
/// - Slabs come from the standard allocation operator: a slab that cannot be had takes the
///   program's new-handler (the engine's memory guard), as any other allocation does.
/// - Under the address sanitizer every node is an ordinary heap allocation, so the sanitizer still
///   sees each one.

#include <cstddef>
#include <new>

namespace qv {

class BlockPool {
  public:
    BlockPool(std::size_t block_size, std::size_t alignment);
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    void* allocate() {
        if (free_ != nullptr) {
            FreeBlock* block = free_;
            free_ = block->next;
            return block;
        }
        if (next_ == ready_)
            make_ready();
        void* block = next_;
        next_ += block_size_;
        return block;
    }

    void deallocate(void* p) {
        FreeBlock* block = static_cast<FreeBlock*>(p);
        block->next = free_;
        free_ = block;
    }

  private:
    struct FreeBlock {
        FreeBlock* next;
    };
    void add_slab();
    void make_ready();

    std::size_t block_size_;
    std::size_t alignment_;
    std::size_t slab_size_;
    FreeBlock* free_ = nullptr;
    char* next_ = nullptr;
    char* end_ = nullptr;
    char* ready_ = nullptr; ///< end of the part of the slab whose pages are already mapped
};

#if defined(__SANITIZE_ADDRESS__)
#define QV_PLAIN_NODE_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QV_PLAIN_NODE_HEAP 1
#endif
#endif

template <std::size_t Size, std::size_t Align> BlockPool& pool_for() {
    // One pool per thread: threads that read reports side by side allocate without locks. A node
    // freed on another thread joins that thread's free list; slabs outlive their thread.
    thread_local BlockPool* const pool = new BlockPool(Size, Align);
    return *pool;
}

/// Storage of one node of type `Node` (for the node's own `operator new` / `operator delete`).
template <class Node> void* allocate_node() {
#ifdef QV_PLAIN_NODE_HEAP
    if constexpr (alignof(Node) > __STDCPP_DEFAULT_NEW_ALIGNMENT__) {
        return ::operator new (sizeof(Node), std::align_val_t{alignof(Node)});
    } else {
        return ::operator new(sizeof(Node));
    }
#else
    return pool_for<sizeof(Node), alignof(Node)>().allocate();
#endif
}

template <class Node> void free_node(void* p) {
    if (p == nullptr)
        return;
#ifdef QV_PLAIN_NODE_HEAP
    if constexpr (alignof(Node) > __STDCPP_DEFAULT_NEW_ALIGNMENT__) {
        ::operator delete (p, std::align_val_t{alignof(Node)});
    } else {
        ::operator delete(p);
    }
#else
    pool_for<sizeof(Node), alignof(Node)>().deallocate(p);
#endif
}

} // namespace qv

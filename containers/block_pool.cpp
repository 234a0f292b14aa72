#include "containers/block_pool.h"

#include <cstdint>
#include <new>
#include <sys/mman.h>

namespace qv {

namespace {

constexpr std::size_t first_slab_size = std::size_t{64} << 10;
constexpr std::size_t last_slab_size = std::size_t{32} << 20;
constexpr std::size_t ready_step = std::size_t{256} << 10;
constexpr std::uintptr_t page_size = 4096;

std::size_t round_up(std::size_t value, std::size_t step) {
    return (value + step - 1) / step * step;
}

} // namespace

BlockPool::BlockPool(std::size_t block_size, std::size_t alignment)
    : block_size_(round_up(block_size < sizeof(FreeBlock) ? sizeof(FreeBlock) : block_size,
                           alignment < alignof(FreeBlock) ? alignof(FreeBlock) : alignment)),
      alignment_(alignment < alignof(FreeBlock) ? alignof(FreeBlock) : alignment),
      slab_size_(first_slab_size) {}

void BlockPool::add_slab() {
    // Each slab is twice the last, up to the largest size. Slabs are left to ordinary pages: huge
    // pages measured no faster on a big model and held more memory, as a huge page is cleared whole
    // at its first touch, the unused end of each thread's last slab included.
    const std::size_t size = slab_size_ > 16 * block_size_ ? slab_size_ : 16 * block_size_;
    if (slab_size_ < last_slab_size)
        slab_size_ *= 2;
    // Through the standard allocation operator, so that a slab that cannot be had goes to the
    // program's new-handler like every other allocation.
    void* slab = ::operator new (round_up(size, alignment_), std::align_val_t{alignment_});
    next_ = static_cast<char*>(slab);
    end_ = next_ + (size / block_size_) * block_size_;
    ready_ = next_;
}

void BlockPool::make_ready() {
    // The next step of the slab (a new slab when this one is used up) is mapped in one call, on
    // every thread: threads that read side by side would otherwise fault in every page of their
    // pools one at a time (four times the faults and a sixth more processor time with 8 threads).
    // A system without the call, or one that refuses it, faults the pages in on first touch.
    if (ready_ == end_)
        add_slab();
    const std::size_t step = (ready_step / block_size_ + 1) * block_size_;
    char* const ready = static_cast<std::size_t>(end_ - ready_) > step ? ready_ + step : end_;
#ifdef MADV_POPULATE_WRITE
    const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(ready_) & ~(page_size - 1);
    const std::uintptr_t last =
        (reinterpret_cast<std::uintptr_t>(ready) + page_size - 1) & ~(page_size - 1);
    ::madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
#endif
    ready_ = ready;
}

} // namespace qv

#include "model/term_hits.h"

#include "containers/block_pool.h"

#include <cstring>
#include <type_traits>

namespace qv {

namespace {

static_assert(std::is_trivially_copyable_v<TermHit>,
              "entries are moved as bytes when a block grows");

// Storage of a block of `Capacity` entries behind an 8-byte header, from the node pool of its
// size. Capacities are powers of two up to 128, more than the number of search terms.
template <std::size_t Capacity> struct BlockStorage {
    alignas(TermHit) unsigned char bytes[8 + Capacity * sizeof(TermHit)];
};

template <class F> decltype(auto) with_capacity(std::uint32_t capacity, F&& f) {
    switch (capacity) {
    case 1:
        return f(BlockStorage<1>{});
    case 2:
        return f(BlockStorage<2>{});
    case 4:
        return f(BlockStorage<4>{});
    case 8:
        return f(BlockStorage<8>{});
    case 16:
        return f(BlockStorage<16>{});
    case 32:
        return f(BlockStorage<32>{});
    case 64:
        return f(BlockStorage<64>{});
    default:
        return f(BlockStorage<128>{});
    }
}

void* allocate_block(std::uint32_t capacity) {
    return with_capacity(capacity, []<class S>(S) { return allocate_node<S>(); });
}

void free_block(void* p, std::uint32_t capacity) {
    with_capacity(capacity, [p]<class S>(S) { free_node<S>(p); });
}

} // namespace

TermHit& TermHits::add(int term) {
    const std::uint32_t count = block_ != nullptr ? block_->count : 0;
    if (block_ == nullptr || count == block_->capacity) {
        const std::uint32_t capacity = count == 0 ? 1 : count * 2;
        auto* grown = static_cast<Block*>(allocate_block(capacity));
        grown->count = count;
        grown->capacity = capacity;
        if (block_ != nullptr) {
            std::memcpy(static_cast<void*>(entries_of(grown)), entries_of(block_),
                        count * sizeof(TermHit));
            free_block(block_, block_->capacity);
        }
        block_ = grown;
    }
    TermHit* made = ::new (static_cast<void*>(entries_of(block_) + count)) TermHit{};
    made->term = term;
    ++block_->count;
    return *made;
}

void TermHits::add_line(int term, const std::string* marked) {
    TermHit& hit = entry(term);
    hit.has_lines = true;
    if (marked == nullptr)
        return;
    if (hit.lines == nullptr)
        hit.lines = new HitLines(false);
    hit.lines->add(*marked);
}

void TermHits::copy_from(const TermHits& other) {
    for (int i = 0; i < other.size(); ++i) {
        const TermHit& source = entries_of(other.block_)[i];
        TermHit& copy = add(source.term);
        copy = source;
        copy.lines = nullptr;
    }
}

void TermHits::release() {
    if (block_ == nullptr)
        return;
    TermHit* entries = entries_of(block_);
    for (std::uint32_t i = 0; i < block_->count; ++i)
        delete entries[i].lines;
    free_block(block_, block_->capacity);
    block_ = nullptr;
}

} // namespace qv

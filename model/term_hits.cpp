/*
 * Stores a `TermHits`' entries in one pool-allocated block: a 4-byte header with count, capacity
 * and line-table flag, then the `TermHit` entries. Once any entry has marked lines, a table of
 * `HitLines` pointers follows, one per slot. Pools are chosen by exact storage type, so a block
 * must be freed with the capacity and flag it was allocated with. `add` doubles a full block
 * through `regrow`, which copies entries bytewise and moves the line pointers over. `release`
 * deletes the `HitLines` and returns the block.
 */
#include "model/term_hits.h"

#include "containers/block_pool.h"
#include "settings/project_settings.h"

#include <cstring>
#include <type_traits>

namespace qv {

namespace {

static_assert(std::is_trivially_copyable_v<TermHit>,
              "entries are moved as bytes when a block grows");

// Storage of a block of `Capacity` entries behind a 4-byte header, with or without the line table,
// from the node pool of its size. Capacities are powers of two up to 128, more than the number of
// search terms.
template <std::size_t Capacity, bool Lines> struct BlockStorage {
    static constexpr std::size_t entries_end = 4 + Capacity * sizeof(TermHit);
    // With a line table, the end of the entries is rounded up to a multiple of 8 so that the
    // pointer table starts aligned: an end of 13 becomes 16.
    static constexpr std::size_t size =
        Lines ? (entries_end + 7) / 8 * 8 + Capacity * sizeof(void*) : entries_end;
    alignas(Lines ? alignof(void*) : alignof(TermHit)) unsigned char bytes[size];
};

// Maps a run-time capacity to its storage type; the default-constructed object only carries the
// type. Any value not listed uses the 128-entry block.
template <bool Lines, class F> decltype(auto) with_capacity(std::uint32_t capacity, F&& f) {
    switch (capacity) {
    case 1:
        return f(BlockStorage<1, Lines>{});
    case 2:
        return f(BlockStorage<2, Lines>{});
    case 4:
        return f(BlockStorage<4, Lines>{});
    case 8:
        return f(BlockStorage<8, Lines>{});
    case 16:
        return f(BlockStorage<16, Lines>{});
    case 32:
        return f(BlockStorage<32, Lines>{});
    case 64:
        return f(BlockStorage<64, Lines>{});
    default:
        return f(BlockStorage<128, Lines>{});
    }
}

void* allocate_block(std::uint32_t capacity, bool lines) {
    const auto make = []<class S>(S) { return allocate_node<S>(); };
    return lines ? with_capacity<true>(capacity, make) : with_capacity<false>(capacity, make);
}

void free_block(void* p, std::uint32_t capacity, bool lines) {
    const auto release = [p]<class S>(S) { free_node<S>(p); };
    if (lines) {
        with_capacity<true>(capacity, release);
    } else {
        with_capacity<false>(capacity, release);
    }
}

static_assert(MAX_SEARCH_TERMS <= 128, "a block holds at most 128 entries");

} // namespace

void TermHits::regrow(std::uint32_t capacity, bool line_table) {
    auto* grown = static_cast<Block*>(allocate_block(capacity, line_table));
    // Read from the old block before that block is freed below.
    const std::uint32_t count = block_ != nullptr ? block_->count : 0;
    grown->count = static_cast<std::uint8_t>(count);
    grown->capacity = static_cast<std::uint8_t>(capacity);
    grown->has_line_table = line_table ? 1 : 0;
    grown->unused = 0;
    // The line pointers of the first `count` slots move over and the rest start null; the old
    // block is freed without deleting them, so the new table owns them.
    if (line_table) {
        HitLines** table = line_table_of(grown);
        for (std::uint32_t i = 0; i < capacity; ++i)
            table[i] = block_ != nullptr && block_->has_line_table != 0 && i < count
                           ? line_table_of(block_)[i]
                           : nullptr;
    }
    if (block_ != nullptr) {
        std::memcpy(static_cast<void*>(entries_of(grown)), entries_of(block_),
                    count * sizeof(TermHit));
        free_block(block_, block_->capacity, block_->has_line_table != 0);
    }
    block_ = grown;
}

TermHit& TermHits::add(int term) {
    const std::uint32_t count = block_ != nullptr ? block_->count : 0;
    // Capacities go 1, 2, 4, 8 and so on: a full block of 4 regrows to 8 and keeps its line-table
    // flag.
    if (block_ == nullptr || count == block_->capacity)
        regrow(count == 0 ? 1 : count * 2, block_ != nullptr && block_->has_line_table != 0);
    TermHit* made = ::new (static_cast<void*>(entries_of(block_) + count)) TermHit{};
    made->term = static_cast<std::uint8_t>(term);
    ++block_->count;
    return *made;
}

void TermHits::add_line(int term, const std::string* marked) {
    entry(term).has_lines = true;
    if (marked == nullptr)
        return;
    if (block_->has_line_table == 0)
        regrow(block_->capacity, true);
    // The slot index is the entry's offset from the first entry; the line table has as many slots
    // as the entry area, so the index fits.
    HitLines*& lines = line_table_of(block_)[find(term) - entries_of(block_)];
    if (lines == nullptr)
        lines = new HitLines(false);
    lines->add(*marked);
}

void TermHits::copy_from(const TermHits& other) {
    // Whole entries are copied through `add`, which may regrow this block; the `HitLines` of
    // `other` are not copied.
    for (int i = 0; i < other.size(); ++i) {
        const TermHit& source = entries_of(other.block_)[i];
        add(source.term) = source;
    }
}

void TermHits::release() {
    if (block_ == nullptr)
        return;
    if (block_->has_line_table != 0) {
        HitLines** table = line_table_of(block_);
        for (std::uint32_t i = 0; i < block_->count; ++i)
            delete table[i];
    }
    free_block(block_, block_->capacity, block_->has_line_table != 0);
    block_ = nullptr;
}

} // namespace qv

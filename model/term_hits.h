#pragma once
/// \file
/// `TermHits`: what the search terms found in one model object, kept for the terms that hit it and
/// for no other.
///
/// Most objects hold no search term and keep one null pointer. An object that a term hits gets one
/// `TermHit` entry (12 bytes) for that term in a block of entries from the node pools
/// (containers/block_pool.h), which grows by doubling: one entry, two, four, up to the number of
/// search terms. Entries lie in the order the terms first hit the object, and a look-up scans them
/// (an object holds few terms; at most `MAX_SEARCH_TERMS`). A block gets a table of the entries'
/// step-line lists, after the entries, only when it first keeps a list (the HTML report). A block
/// of one entry takes 16 bytes of its pool, of two 32; with the table 24 and 48.
///
/// Contract:
/// - `find(term)` gives the term's entry or null and never allocates; the read helpers (`found`,
///   `name_hits`, `in_calculation`, `statement_hits`, `lines`) read an absent entry as zero, false
///   or no list.
/// - `entry(term)` gives the term's entry, made (zero, false, no list) when absent. The reference
///   stays valid until `entry` is next called with a term the object does not hold yet, or
///   `add_line` keeps the object's first list (the block may then move). `add_line` records a step
///   line that holds the term, with or without its marked text; a list of lines never moves.
/// - Terms are not checked: 0 <= term < MAX_SEARCH_TERMS.
/// - A copy holds copies of the counts and flags, and no lists (as the lists of model/owned.h
///   copy); the model's key objects, which are what gets copied, hold no entry at all. The object
///   frees its lists.

#include "containers/unique_list.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace qv {

/// The distinct marked step lines of a script that hold a term, in the order first met.
using HitLines = StringList;

/// One term's hits in one object.
struct TermHit {
    std::uint8_t term = 0;           ///< below `MAX_SEARCH_TERMS`
    bool found = false;              ///< the term was found in the object (name, formula or a step)
    bool in_calculation = false;     ///< found in a field's formula
    bool has_lines = false;          ///< a script step line held the term
    std::int32_t name_hits = 0;      ///< searches of the name that held the term
    std::int32_t statement_hits = 0; ///< script steps that held the term
};
static_assert(sizeof(TermHit) == 12, "an entry is four bytes of term and flags, two counts");

class TermHits {
  public:
    TermHits() = default;
    TermHits(const TermHits& other) { copy_from(other); }
    TermHits& operator=(const TermHits& other) {
        if (this != &other) {
            release();
            copy_from(other);
        }
        return *this;
    }
    ~TermHits() { release(); }

    const TermHit* find(int term) const {
        if (block_ == nullptr)
            return nullptr;
        const TermHit* entries = entries_of(block_);
        for (std::uint32_t i = 0; i < block_->count; ++i)
            if (entries[i].term == term)
                return &entries[i];
        return nullptr;
    }
    TermHit& entry(int term) {
        if (const TermHit* held = find(term))
            return const_cast<TermHit&>(*held);
        return add(term);
    }

    bool found(int term) const {
        const TermHit* hit = find(term);
        return hit != nullptr && hit->found;
    }
    int name_hits(int term) const {
        const TermHit* hit = find(term);
        return hit != nullptr ? hit->name_hits : 0;
    }
    bool in_calculation(int term) const {
        const TermHit* hit = find(term);
        return hit != nullptr && hit->in_calculation;
    }
    int statement_hits(int term) const {
        const TermHit* hit = find(term);
        return hit != nullptr ? hit->statement_hits : 0;
    }
    bool has_lines(int term) const {
        const TermHit* hit = find(term);
        return hit != nullptr && hit->has_lines;
    }
    /// The term's marked step lines, or null while none was kept. A script's distinct marked step
    /// lines are kept only where they are shown (the HTML report).
    const HitLines* lines(int term) const {
        const TermHit* hit = find(term);
        if (hit == nullptr || block_->has_line_table == 0)
            return nullptr;
        return line_table_of(block_)[hit - entries_of(block_)];
    }
    /// Records a step line that holds the term: `has_lines`, and with `marked` its marked text in
    /// the term's lines (made when absent; a text held already is not added again).
    void add_line(int term, const std::string* marked);

    /// Number of terms held (for tests and statistics).
    int size() const { return block_ != nullptr ? static_cast<int>(block_->count) : 0; }

  private:
    /// A block: this header, then `capacity` entries, `count` of them made, then, when
    /// `has_line_table` is set, `capacity` list pointers (null where no list is kept) at the next
    /// multiple of 8 bytes.
    struct Block {
        std::uint8_t count;
        std::uint8_t capacity;
        std::uint8_t has_line_table;
        std::uint8_t unused;
    };
    static_assert(sizeof(Block) % alignof(TermHit) == 0);
    static TermHit* entries_of(Block* block) {
        return reinterpret_cast<TermHit*>(reinterpret_cast<char*>(block) + sizeof(Block));
    }
    static const TermHit* entries_of(const Block* block) {
        return entries_of(const_cast<Block*>(block));
    }
    static std::size_t line_table_offset(std::size_t capacity) {
        return (sizeof(Block) + capacity * sizeof(TermHit) + 7) / 8 * 8;
    }
    static HitLines** line_table_of(const Block* block) {
        return reinterpret_cast<HitLines**>(
            const_cast<char*>(reinterpret_cast<const char*>(block)) +
            line_table_offset(block->capacity));
    }

    /// Moves the entries (and list pointers) into a new block of `capacity` entries, with a line
    /// table when `line_table`.
    void regrow(std::uint32_t capacity, bool line_table);
    TermHit& add(int term);
    void copy_from(const TermHits& other);
    void release();

    Block* block_ = nullptr;
};

} // namespace qv

#pragma once
/// \file
/// `HashIndex<Node>`: an index from a 64-bit hash of a record's key to its node, for the search
/// trees keyed by something longer than an integer (containers/search_tree.h). Different keys may
/// share a hash, so a look-up names the hash and a test of the node, and the entries with that hash
/// are tried until one passes. Open addressing with linear probing in one flat
/// table, which keeps each hash beside its node, so only the nodes tried are read.
///
/// Contract: `add` enters a node under a hash (any number of nodes may share one); `find` gives a
/// node entered under the hash that `match(node)` accepts, or null, and writes nothing (callers
/// whose test accepts at most one node get that node).
/// The table doubles when it is half full, so both cost O(1) amortised for well-spread hashes;
/// `clear` empties the index and frees the table.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qv {

template <class Node> class HashIndex {
  public:
    template <class Match> Node* find(std::uint64_t hash, Match&& match) const {
        if (slots_.empty())
            return nullptr;
        for (std::size_t i = home(hash);; i = (i + 1) & mask()) {
            const Slot& slot = slots_[i];
            if (slot.node == nullptr)
                return nullptr;
            if (slot.hash == hash && match(slot.node))
                return slot.node;
        }
    }

    void add(std::uint64_t hash, Node* node) {
        if (2 * (count_ + 1) > slots_.size())
            grow();
        place(hash, node);
        ++count_;
    }

    void clear() {
        std::vector<Slot>().swap(slots_);
        count_ = 0;
    }

    std::size_t size() const { return count_; }

    /// Calls `visit(hash, node)` for every entry, in table order.
    template <class Visit> void for_each(Visit&& visit) const {
        for (const Slot& slot : slots_) {
            if (slot.node != nullptr)
                visit(slot.hash, slot.node);
        }
    }

  private:
    struct Slot {
        std::uint64_t hash = 0;
        Node* node = nullptr; ///< null: a free entry
    };

    std::size_t mask() const { return slots_.size() - 1; }
    std::size_t home(std::uint64_t hash) const {
        // Fibonacci hashing: hashes (or integer keys) that follow each other spread over the table.
        const std::uint64_t mixed = hash * 0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>(mixed >> 32) & mask();
    }
    void place(std::uint64_t hash, Node* node) {
        std::size_t i = home(hash);
        while (slots_[i].node != nullptr)
            i = (i + 1) & mask();
        slots_[i] = Slot{hash, node};
    }
    void grow() {
        std::vector<Slot> old;
        old.swap(slots_);
        slots_.resize(old.empty() ? 16 : 2 * old.size());
        for (const Slot& slot : old) {
            if (slot.node != nullptr)
                place(slot.hash, slot.node);
        }
    }

    std::vector<Slot> slots_; ///< size a power of two (or empty)
    std::size_t count_ = 0;
};

} // namespace qv

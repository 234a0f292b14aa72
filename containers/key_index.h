#pragma once
/// \file
/// `KeyIndex<Node>`: an index from a 64-bit integer key to a node, for the search trees that are
/// also indexed by key (containers/search_tree.h).
///
/// Object IDs are mostly small and close together, so keys from 0 up to a bound that grows with the
/// number of entries live in a direct table (one pointer per key, read without hashing); every
/// other key goes to a hash table with open addressing and linear probing in one flat table, so a
/// look-up there usually reads a single table entry before it reaches the node.
///
/// Contract: `add` enters a key that is not entered yet; `find` gives the node of a key or null.
/// Both tables at most double their size per growth and the direct table never holds more than
/// four slots per entry (plus a small start), so both cost O(1) amortised and memory is O(n);
/// `clear` empties the index and frees the tables. `find` writes nothing.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qv {

template <class Node> class KeyIndex {
  public:
    Node* find(std::int64_t key) const {
        if (static_cast<std::uint64_t>(key) < direct_.size())
            return direct_[static_cast<std::size_t>(key)];
        if (slots_.empty())
            return nullptr;
        for (std::size_t i = home(key);; i = (i + 1) & mask()) {
            const Slot& slot = slots_[i];
            if (slot.node == nullptr)
                return nullptr;
            if (slot.key == key)
                return slot.node;
        }
    }

    void add(std::int64_t key, Node* node) {
        ++count_;
        if (key >= 0 && static_cast<std::uint64_t>(key) >= direct_.size() && direct_fits(key))
            widen_direct(static_cast<std::size_t>(key));
        if (static_cast<std::uint64_t>(key) < direct_.size()) {
            direct_[static_cast<std::size_t>(key)] = node;
            return;
        }
        if (2 * (hashed_ + 1) > slots_.size())
            rehash(slots_.empty() ? 16 : 2 * slots_.size());
        place(key, node);
        ++hashed_;
    }

    void clear() {
        std::vector<Node*>().swap(direct_);
        std::vector<Slot>().swap(slots_);
        count_ = 0;
        hashed_ = 0;
    }

  private:
    struct Slot {
        std::int64_t key = 0;
        Node* node = nullptr; ///< null: a free entry
    };

    /// The direct table may cover keys up to four per entry, and the first 64 keys always.
    static constexpr std::size_t direct_start = 64;
    bool direct_fits(std::int64_t key) const {
        return static_cast<std::uint64_t>(key) < direct_start + 4 * count_;
    }
    /// Grows the direct table to cover `key` (size a power of two) and moves the hashed keys it now
    /// covers into it.
    void widen_direct(std::size_t key) {
        std::size_t size = direct_.empty() ? direct_start : direct_.size();
        while (size <= key)
            size *= 2;
        direct_.resize(size, nullptr);
        if (hashed_ == 0)
            return;
        std::vector<Slot> old;
        old.swap(slots_);
        hashed_ = 0;
        slots_.resize(old.size());
        for (const Slot& slot : old) {
            if (slot.node == nullptr)
                continue;
            if (static_cast<std::uint64_t>(slot.key) < direct_.size()) {
                direct_[static_cast<std::size_t>(slot.key)] = slot.node;
            } else {
                place(slot.key, slot.node);
                ++hashed_;
            }
        }
    }

    std::size_t mask() const { return slots_.size() - 1; }
    std::size_t home(std::int64_t key) const {
        // Fibonacci hashing: IDs that follow each other spread over the whole table.
        const std::uint64_t mixed = static_cast<std::uint64_t>(key) * 0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>(mixed >> 32) & mask();
    }
    void place(std::int64_t key, Node* node) {
        std::size_t i = home(key);
        while (slots_[i].node != nullptr)
            i = (i + 1) & mask();
        slots_[i] = Slot{key, node};
    }
    void rehash(std::size_t size) {
        std::vector<Slot> old;
        old.swap(slots_);
        slots_.resize(size);
        for (const Slot& slot : old) {
            if (slot.node != nullptr)
                place(slot.key, slot.node);
        }
    }

    std::vector<Node*> direct_; ///< node of key k at [k]; size a power of two (or empty)
    std::vector<Slot> slots_;   ///< the other keys; size a power of two (or empty)
    std::size_t count_ = 0;     ///< keys entered
    std::size_t hashed_ = 0;    ///< keys in `slots_`
};

} // namespace qv

#pragma once
/// \file
/// `KeyIndex<Node>`: a hash index from a 64-bit integer key to a node, for the search trees that
/// are also indexed by key (containers/search_tree.h). Open addressing with linear probing in one
/// flat table, so a look-up usually reads a single table entry before it reaches the node.
///
/// Contract: `add` enters a key that is not entered yet; `find` gives the node of a key or null.
/// The table doubles when it is half full, so both cost O(1) amortised; `clear` empties it and
/// frees the table.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qv {

template <class Node> class KeyIndex {
  public:
    Node* find(std::int64_t key) const {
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
        if (2 * (count_ + 1) > slots_.size())
            grow();
        place(key, node);
        ++count_;
    }

    void clear() {
        std::vector<Slot>().swap(slots_);
        count_ = 0;
    }

  private:
    struct Slot {
        std::int64_t key = 0;
        Node* node = nullptr; ///< null: a free entry
    };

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
    void grow() {
        std::vector<Slot> old;
        old.swap(slots_);
        slots_.resize(old.empty() ? 16 : 2 * old.size());
        for (const Slot& slot : old) {
            if (slot.node != nullptr)
                place(slot.key, slot.node);
        }
    }

    std::vector<Slot> slots_; ///< size a power of two (or empty)
    std::size_t count_ = 0;
};

} // namespace qv

#pragma once
/// \file
/// `KeyIndex<Node>`: an index from a 64-bit integer key to a node, for the search trees that are
/// also indexed by key (containers/search_tree.h).
///
/// Object IDs are mostly small and close together, so keys from 0 up to a bound that grows with the
/// number of entries live in a direct table (one pointer per key, read without hashing); every
/// other key goes to a hash table (containers/hash_index.h, the key being its own hash), where a
/// look-up usually reads a single table entry before it reaches the node.
///
/// Contract: `add` enters a key that is not entered yet; `find` gives the node of a key or null;
/// `find_direct` gives it only from the direct table (null for any other key), for a caller that
/// wants to start loading the node before it needs it; `prefetch_entry` starts loading the
/// direct-table entry of a key (nothing for any other key), for a caller that looks further ahead.
/// Both tables at most double their size per growth and the direct table never holds more than
/// four slots per entry (plus a small start), so both cost O(1) amortised and memory is O(n);
/// `clear` empties the index and frees the tables. `find` writes nothing.

#include "containers/hash_index.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace qv {

template <class Node> class KeyIndex {
  public:
    Node* find(std::int64_t key) const {
        if (static_cast<std::uint64_t>(key) < direct_.size())
            return direct_[static_cast<std::size_t>(key)];
        // Distinct keys are distinct hashes, so the first entry with the key's hash is the one.
        return hashed_.find(static_cast<std::uint64_t>(key), [](Node*) { return true; });
    }

    /// The node of a key the direct table holds, else null (also for a key in the hash table);
    /// reads the table entry only, never the node.
    Node* find_direct(std::int64_t key) const {
        if (static_cast<std::uint64_t>(key) < direct_.size())
            return direct_[static_cast<std::size_t>(key)];
        return nullptr;
    }

    /// Asks the processor to load the direct-table entry of `key`; reads nothing itself.
    void prefetch_entry(std::int64_t key) const {
        if (static_cast<std::uint64_t>(key) < direct_.size())
            __builtin_prefetch(direct_.data() + static_cast<std::size_t>(key));
    }

    void add(std::int64_t key, Node* node) {
        ++count_;
        if (key >= 0 && static_cast<std::uint64_t>(key) >= direct_.size() && direct_fits(key))
            widen_direct(static_cast<std::size_t>(key));
        if (static_cast<std::uint64_t>(key) < direct_.size()) {
            direct_[static_cast<std::size_t>(key)] = node;
            return;
        }
        hashed_.add(static_cast<std::uint64_t>(key), node);
    }

    void clear() {
        std::vector<Node*>().swap(direct_);
        hashed_.clear();
        count_ = 0;
    }

  private:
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
        if (hashed_.size() == 0)
            return;
        HashIndex<Node> old;
        std::swap(old, hashed_);
        old.for_each([this](std::uint64_t entered, Node* node) {
            if (entered < direct_.size()) {
                direct_[static_cast<std::size_t>(entered)] = node;
            } else {
                hashed_.add(entered, node);
            }
        });
    }

    std::vector<Node*> direct_; ///< node of key k at [k]; size a power of two (or empty)
    HashIndex<Node> hashed_;    ///< the other keys
    std::size_t count_ = 0;     ///< keys entered
};

} // namespace qv

#pragma once
/// \file
/// `UniqueList<Traits>`: the append-only list of the model, in order of addition, refusing a value
/// equal to one it holds unless it was made to allow duplicates.
///
///     struct ExampleListTraits {
///         using Value = SomeValue;
///         static bool equal(const Value& stored, const Value& added);  // called stored value
///         first static std::size_t hash(const Value& value);                 // agrees with equal
///     };
///
/// Complexity: with `hash`, `add` is O(1) amortised (a tail pointer, and past a few nodes a hash
/// index for the equality test). Without `hash` the equality test scans the list, O(n) per add;
/// instances that can grow long must give one. `for_each` is O(n); `count()` and `empty()` are
/// O(1). Values are copied (or moved) into their nodes. Invalidation: nodes are never removed,
/// moved or reordered, so node pointers and value references stay valid until the list is
/// destroyed. A list owns its nodes and the values in them, nothing a value points to. Lists are
/// neither copyable nor movable.
///
/// Layout: the nodes form a ring through `next` and the list holds only the last one (the first
/// is the one after it); walk a list with `for_each` or a range-for, never by following `next`
/// until null. A list's header is two words: the last node, and either the count with the
/// duplicates switch or, once the list has its hash index, the index (which then keeps the count).
/// A model holds hundreds of thousands of lists of one or two entries, so the header is what most
/// of them cost.

#include "containers/block_pool.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

namespace qv {

template <class T> struct UniqueListNode {
    UniqueListNode* next = nullptr;
    T value;

    // Nodes come from the pool of their size (containers/block_pool.h).
    static void* operator new(std::size_t) { return allocate_node<UniqueListNode>(); }
    static void operator delete(void* p) { free_node<UniqueListNode>(p); }
};

/// Traits for values with `==` and `std::hash`.
template <class T> struct PlainListTraits {
    using Value = T;
    static bool equal(const T& stored, const T& added) { return stored == added; }
    static std::size_t hash(const T& value) { return std::hash<T>{}(value); }
};

template <class Traits> class UniqueList {
  public:
    using T = typename Traits::Value;
    using Value = T;
    using Node = UniqueListNode<T>;

    explicit UniqueList(bool allow_duplicates = false)
        : state_(allow_duplicates ? small_duplicates : small_unit) {}
    UniqueList(const UniqueList&) = delete;
    UniqueList& operator=(const UniqueList&) = delete;
    ~UniqueList() {
        Node* node = head();
        for (std::int32_t left = count(); left > 0; --left) {
            Node* next = node->next;
            delete node;
            node = next;
        }
        if (indexed())
            delete index();
    }

    /// Appends the value and returns true, or returns false when duplicates are off and an equal
    /// value is held already (the list is then unchanged).
    template <class V> bool add(V&& value) {
        const bool duplicates = allow_duplicates();
        if (!duplicates && contains(value))
            return false;
        Node* node = new Node{nullptr, T(std::forward<V>(value))};
        if (tail_ == nullptr) {
            node->next = node;
        } else {
            node->next = tail_->next;
            tail_->next = node;
        }
        tail_ = node;
        if (indexed()) {
            Index* held = index();
            ++held->count;
            held->nodes.emplace(hash_of(node->value), node);
            return true;
        }
        state_ += count_unit;
        if (has_hash && !duplicates && count() == index_threshold) {
            auto made = std::make_unique<Index>();
            made->count = index_threshold;
            for_each([&made](Node* each) { made->nodes.emplace(hash_of(each->value), each); });
            state_ = reinterpret_cast<std::uintptr_t>(made.release());
        }
        return true;
    }

    /// Calls `visit(node)` for each node from head to tail; the next node is taken after the visit.
    template <class Visit> void for_each(Visit&& visit) const {
        if (tail_ == nullptr)
            return;
        // The last node is the one that is last after its visit, so nodes added meanwhile are
        // visited too.
        for (Node* node = tail_->next;; node = node->next) {
            visit(node);
            if (node == tail_)
                return;
        }
    }

    /// Range-for over the values, head to tail.
    class Iterator {
      public:
        Iterator(Node* node, const UniqueList* list) : node_(node), list_(list) {}
        T& operator*() const { return node_->value; }
        T* operator->() const { return &node_->value; }
        Iterator& operator++() {
            node_ = node_ == list_->tail_ ? nullptr : node_->next;
            return *this;
        }
        bool operator==(const Iterator& other) const { return node_ == other.node_; }
        Node* node() const { return node_; }

      private:
        Node* node_;
        const UniqueList* list_;
    };
    Iterator begin() const { return Iterator(head(), this); }
    Iterator end() const { return Iterator(nullptr, this); }

    bool empty() const { return tail_ == nullptr; }
    std::int32_t count() const {
        return indexed() ? index()->count : static_cast<std::int32_t>(state_ >> 2);
    }
    /// The first node, or null for an empty list.
    Node* head() const { return tail_ != nullptr ? tail_->next : nullptr; }
    /// A list with an index never allows duplicates (only such lists get one).
    bool allow_duplicates() const {
        return !indexed() && (state_ & small_duplicates) == small_duplicates;
    }

  private:
    /// Up to this many nodes the equality test scans the list; from then on the index answers.
    static constexpr std::int32_t index_threshold = 8;
    static constexpr bool has_hash = requires(const T& value) {
        { Traits::hash(value) } -> std::convertible_to<std::size_t>;
    };
    using IndexMap = std::unordered_multimap<std::size_t, Node*>;
    /// Made when the list reaches `index_threshold` nodes (short lists, the most, never need one).
    struct Index {
        IndexMap nodes;
        std::int32_t count = 0;
    };
    /// `state_` of a list without an index: bit 0 set, bit 1 the duplicates switch, the count
    /// above them. With an index it is the index's address (bit 0 clear).
    static constexpr std::uintptr_t small_unit = 1;
    static constexpr std::uintptr_t small_duplicates = 3;
    static constexpr std::uintptr_t count_unit = 4;
    static_assert(alignof(Index) >= 2);

    bool indexed() const { return (state_ & 1U) == 0; }
    Index* index() const { return reinterpret_cast<Index*>(state_); }

    bool contains(const T& value) const {
        if (!has_hash || !indexed()) {
            if (tail_ == nullptr)
                return false;
            Node* node = tail_;
            do {
                node = node->next;
                if (Traits::equal(node->value, value))
                    return true;
            } while (node != tail_);
            return false;
        }
        auto range = index()->nodes.equal_range(hash_of(value));
        for (auto it = range.first; it != range.second; ++it) {
            if (Traits::equal(it->second->value, value))
                return true;
        }
        return false;
    }

    static std::size_t hash_of(const T& value) {
        if constexpr (has_hash) {
            return Traits::hash(value);
        } else {
            return 0;
        }
    }

    Node* tail_ = nullptr; ///< the last node; its `next` is the first
    std::uintptr_t state_; ///< count and duplicates switch, or the index (see above)
};

/// Appends unless refused; see `UniqueList::add`.
template <class Traits, class V> bool list_add_unique(UniqueList<Traits>& list, V&& value) {
    return list.add(std::forward<V>(value));
}

/// Visits each node from head to tail.
template <class Traits, class Visit>
void list_for_each(const UniqueList<Traits>& list, Visit&& visit) {
    list.for_each(std::forward<Visit>(visit));
}

/// True exactly when the list has no node.
template <class Traits> bool list_empty(const UniqueList<Traits>& list) {
    return list.empty();
}

/// The list of distinct texts (equality: same length and bytes; letter case counts).
using StringList = UniqueList<PlainListTraits<std::string>>;
static_assert(sizeof(StringList) == 2 * sizeof(void*), "a list's header is two words");

inline bool list_add_unique_strings(StringList& list, const std::string& text) {
    return list.add(text);
}

} // namespace qv

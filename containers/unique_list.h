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
/// is the one after it), so a list's header is three words; walk a list with `for_each` or a
/// range-for, never by following `next` until null.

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

    explicit UniqueList(bool allow_duplicates = false) : allow_duplicates_(allow_duplicates) {}
    UniqueList(const UniqueList&) = delete;
    UniqueList& operator=(const UniqueList&) = delete;
    ~UniqueList() {
        Node* node = head();
        for (std::int32_t left = count_; left > 0; --left) {
            Node* next = node->next;
            delete node;
            node = next;
        }
    }

    /// Appends the value and returns true, or returns false when duplicates are off and an equal
    /// value is held already (the list is then unchanged).
    template <class V> bool add(V&& value) {
        if (!allow_duplicates_ && contains(value))
            return false;
        Node* node = new Node{nullptr, T(std::forward<V>(value))};
        if (tail_ == nullptr) {
            node->next = node;
        } else {
            node->next = tail_->next;
            tail_->next = node;
        }
        tail_ = node;
        ++count_;
        if (has_hash && !allow_duplicates_) {
            if (indexed()) {
                index_->emplace(hash_of(node->value), node);
            } else if (count_ == index_threshold) {
                index_ = std::make_unique<Index>();
                for_each([this](Node* each) { index_->emplace(hash_of(each->value), each); });
            }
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
    std::int32_t count() const { return count_; }
    /// The first node, or null for an empty list.
    Node* head() const { return tail_ != nullptr ? tail_->next : nullptr; }
    bool allow_duplicates() const { return allow_duplicates_; }

  private:
    /// Up to this many nodes the equality test scans the list; from then on the index answers.
    static constexpr std::int32_t index_threshold = 8;
    static constexpr bool has_hash = requires(const T& value) {
        { Traits::hash(value) } -> std::convertible_to<std::size_t>;
    };

    bool indexed() const { return count_ > index_threshold; }

    bool contains(const T& value) const {
        if (!has_hash || !index_) {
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
        auto range = index_->equal_range(hash_of(value));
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
    std::int32_t count_ = 0;
    const bool allow_duplicates_;
    // Made when the list reaches `index_threshold` nodes (short lists, the most, never need one).
    using Index = std::unordered_multimap<std::size_t, Node*>;
    std::unique_ptr<Index> index_;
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

inline bool list_add_unique_strings(StringList& list, const std::string& text) {
    return list.add(text);
}

} // namespace qv

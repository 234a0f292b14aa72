#pragma once
/// \file
/// `Owned<T>` and `LazyOwned<T>`: how a model object owns one of its sets or lists. A container
/// held behind a pointer costs that pointer while absent; one held in place (below) is always
/// there. Both read alike once made: `get()`, `->`, `*` and a true `bool` give the container.
///
/// - `Owned<T>` suits the sets and lists of the objects, which most objects leave empty: the
///   container is made (default-constructed, from the node pool of its size) by `create` or by the
///   first `->`/`*` through a non-const holder, that is on the first insert. Through a const holder
///   an absent container reads as an empty one (a shared, never written instance), so readers need
///   not tell "absent" from "empty"; `get()` gives null and `bool` false while it is absent.
///   A container no larger than two pointers (a used-by set's header) is cheaper in place than
///   behind a pointer: `Owned` of such a type holds it in the object, always made (`create` takes
///   no arguments, `bool` is true), which spares every insert and walk one memory access.
/// - `LazyOwned<T>` is made only by `create` (with any arguments); `->` and `*` on an absent one
///   are not allowed. It suits the containers only some objects ever get (error entries, per-term
///   hit lines).
///
/// A model object is copied member by member into its tree node; the key objects that get copied
/// never own a container, so a copy starts without one, or with an empty one held in place (the
/// source's container, absent or empty in a key, is not shared). The object frees what it owns when
/// it is destroyed. The container never moves while the object lives.

#include "containers/block_pool.h"
#include "containers/unique_list.h"

#include <new>
#include <utility>

namespace qv {

/// Whether `Owned<T>` holds the container in place: one no larger than two pointers is, except a
/// list. Of an object's several uses-lists most stay empty, so a pointer (and a two-word header in
/// a pool for the few made) costs less than every list's header held in every object.
template <class T> inline constexpr bool owned_in_place = sizeof(T) <= 2 * sizeof(void*);
template <class Traits> inline constexpr bool owned_in_place<UniqueList<Traits>> = false;

template <class T, bool InPlace = owned_in_place<T>> class Owned {
  public:
    Owned() = default;
    Owned(const Owned&) {}
    Owned& operator=(const Owned&) { return *this; }
    ~Owned() {
        if (p_ != nullptr) {
            p_->~T();
            free_node<T>(p_);
        }
    }

    /// Creates the container with the given arguments when it is still absent; returns it.
    template <class... Args> T& create(Args&&... args) {
        if (p_ == nullptr)
            p_ = ::new (allocate_node<T>()) T(std::forward<Args>(args)...);
        return *p_;
    }

    /// The container, or null while it is absent; never makes it.
    T* get() const { return p_; }
    /// Through a non-const holder: the container, made when absent.
    T* operator->() { return &create(); }
    T& operator*() { return create(); }
    /// Through a const holder: the container, or an empty one while it is absent.
    const T* operator->() const { return p_ != nullptr ? p_ : &empty(); }
    const T& operator*() const { return p_ != nullptr ? *p_ : empty(); }
    explicit operator bool() const { return p_ != nullptr; }

  private:
    static const T& empty() {
        static const T instance{};
        return instance;
    }

    T* p_ = nullptr;
};

template <class T> class Owned<T, true> {
  public:
    Owned() = default;
    Owned(const Owned&) {}
    Owned& operator=(const Owned&) { return *this; }

    template <class... Args>
    requires(sizeof...(Args) == 0) T& create(Args&&...) { return value_; }

    T* get() const { return &value_; }
    T* operator->() { return &value_; }
    T& operator*() { return value_; }
    const T* operator->() const { return &value_; }
    const T& operator*() const { return value_; }
    explicit operator bool() const { return true; }

  private:
    mutable T value_;
};

template <class T> class LazyOwned {
  public:
    LazyOwned() = default;
    LazyOwned(const LazyOwned&) {}
    LazyOwned& operator=(const LazyOwned&) { return *this; }
    ~LazyOwned() { delete p_; }

    /// Creates the container with the given arguments when it is still absent; returns it.
    template <class... Args> T& create(Args&&... args) {
        if (p_ == nullptr)
            p_ = new T(std::forward<Args>(args)...);
        return *p_;
    }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }

  private:
    T* p_ = nullptr;
};

} // namespace qv

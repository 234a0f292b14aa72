#pragma once
/// \file
/// `Owned<T>` and `LazyOwned<T>`: how a model object owns one of its sets or lists. Both read
/// alike: absent until `create`, then `get()`, `->`, `*` and a true `bool` give the container.
///
/// - `Owned<T>` keeps the container's storage inside the object. It suits the sets and lists every
///   object of a kind gets right after its insert: no allocation of its own, no pointer to follow.
/// - `LazyOwned<T>` allocates the container when it is created. It suits the containers only some
///   objects ever get (error entries, per-term hit lines), which then cost one pointer.
///
/// A model object is copied member by member into its tree node; the key objects that get copied
/// never own a container, so a copy starts without one (the source's container, always absent in a
/// key, is not shared). The object frees what it owns when it is destroyed. The container never
/// moves while the object lives.

#include <new>
#include <utility>

namespace qv {

template <class T> class Owned {
  public:
    Owned() = default;
    Owned(const Owned&) {}
    Owned& operator=(const Owned&) { return *this; }
    ~Owned() {
        if (made_)
            get()->~T();
    }

    /// Creates the container with the given arguments when it is still absent; returns it.
    template <class... Args> T& create(Args&&... args) {
        if (!made_) {
            ::new (static_cast<void*>(storage_)) T(std::forward<Args>(args)...);
            made_ = true;
        }
        return *get();
    }

    T* get() const { return made_ ? std::launder(reinterpret_cast<T*>(storage_)) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return made_; }

  private:
    alignas(T) mutable unsigned char storage_[sizeof(T)];
    bool made_ = false;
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

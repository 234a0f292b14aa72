#pragma once
/// \file
/// `Owned<T>`: the pointer by which a model object owns one of its sets or lists. A model object is
/// copied member by member into its tree node; the key objects that get copied never own a container,
/// so a copy starts without one (the source's container, always absent in a key, is not shared). The
/// object frees what it owns when it is destroyed.

#include <utility>

namespace qv {

template <class T>
class Owned {
public:
    Owned() = default;
    Owned(const Owned&) {}
    Owned& operator=(const Owned&) { return *this; }
    ~Owned() { delete p_; }

    /// Creates the container with the given arguments when it is still absent; returns it.
    template <class... Args>
    T& create(Args&&... args)
    {
        if (p_ == nullptr) p_ = new T(std::forward<Args>(args)...);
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

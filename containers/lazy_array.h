#pragma once
/// \file
/// `LazyArray<T, N>`: N values of T, all value-initialised, whose storage is made only when an
/// element is first reached for writing; absent, it costs one pointer. The model objects hold the
/// parts that few of them ever get in arrays of one (model/objects.h): an object's extras (its
/// error and warning books and a display name of its own) and, inside them, the books.
///
/// Contract:
/// - Element access through a non-const array (`a[i]`) makes the storage when it is absent and
///   returns the element; reading that way is allowed and gives the value-initialised element.
/// - Element access through a const array never allocates: an absent table reads as N
///   value-initialised elements (a shared default). Readers that walk many objects read through a
///   const reference.
/// - Indexes are not checked, as with `std::array`: 0 <= i < N.
/// - A copy holds copies of the elements (so an element type whose copy starts empty, such as
///   `Owned`, starts empty in the copy); a move takes the storage over and leaves the source
///   absent.
/// - `has_storage()` tells whether the storage was made; it is not an observable value of the
/// model.

#include <cstddef>
#include <memory>
#include <utility>

namespace qv {

template <class T, std::size_t N> class LazyArray {
  public:
    LazyArray() = default;
    LazyArray(const LazyArray& other) { copy_from(other); }
    LazyArray(LazyArray&& other) noexcept = default;
    LazyArray& operator=(const LazyArray& other) {
        if (this != &other) {
            values_.reset();
            copy_from(other);
        }
        return *this;
    }
    LazyArray& operator=(LazyArray&& other) noexcept = default;

    T& operator[](std::size_t i) {
        if (!values_)
            values_ = std::make_unique<T[]>(N); // value-initialised
        return values_[i];
    }
    const T& operator[](std::size_t i) const {
        if (!values_)
            return default_value();
        return values_[i];
    }

    static constexpr std::size_t size() { return N; }
    bool has_storage() const { return values_ != nullptr; }

  private:
    static const T& default_value() {
        static const T value{};
        return value;
    }
    void copy_from(const LazyArray& other) {
        if (!other.values_)
            return;
        values_ = std::make_unique<T[]>(N);
        for (std::size_t i = 0; i < N; ++i)
            values_[i] = other.values_[i];
    }

    std::unique_ptr<T[]> values_;
};

} // namespace qv

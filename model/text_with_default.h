#pragma once
/// \file
/// `TextWithDefault<Default>`: a text member that reads as a fixed default until it is first
/// written. Most objects keep the default, so they hold one null pointer instead of their own copy
/// of it (with its heap block, when the default is too long for the string's inline buffer).
///
/// `NoText` is the empty default, for texts that only some entries have. `OptionalText` (below)
/// is a text that is either absent or set.
///
/// `Default::text()` gives the default (a `const std::string&` that lives as long as the program).
/// Reading: as a `const std::string&` (conversion, `str()`), `empty`, `size`, `find`, `+`, `==`
/// and `<<`; a read never makes a
/// copy. Writing: assignment, `+=`, or `own()` (a `std::string&`), which first gives the member its
/// own copy of the text it shows. A copy of the member has its own copy of the text.

#include <cstddef>
#include <memory>
#include <ostream>
#include <string>
#include <type_traits>
#include <utility>

namespace qv {

struct NoText {
    static const std::string& text() {
        static const std::string none;
        return none;
    }
};

template <class Default> class TextWithDefault {
  public:
    TextWithDefault() = default;
    /// A member with its own text from the start (for brace-built records).
    TextWithDefault(const char* text) : own_(std::make_unique<std::string>(text)) {}
    TextWithDefault(const TextWithDefault& other)
        : own_(other.own_ ? std::make_unique<std::string>(*other.own_) : nullptr) {}
    TextWithDefault(TextWithDefault&&) noexcept = default;
    TextWithDefault& operator=(const TextWithDefault& other) {
        if (this != &other)
            own_ = other.own_ ? std::make_unique<std::string>(*other.own_) : nullptr;
        return *this;
    }
    TextWithDefault& operator=(TextWithDefault&&) noexcept = default;

    /// The text shown: the member's own, or the default.
    const std::string& str() const { return own_ ? *own_ : Default::text(); }
    /// True once the member has a text of its own (even one equal to the default).
    bool has_own() const { return own_ != nullptr; }
    operator const std::string&() const { return str(); }
    bool empty() const { return str().empty(); }
    std::size_t size() const { return str().size(); }
    template <class... Args> std::size_t find(Args&&... args) const {
        return str().find(std::forward<Args>(args)...);
    }
    /// The member's own text, made from the one shown when it has none yet.
    std::string& own() {
        if (!own_)
            own_ = std::make_unique<std::string>(Default::text());
        return *own_;
    }

    template <class T>
    requires(!std::is_same_v<std::remove_cvref_t<T>, TextWithDefault>) TextWithDefault&
    operator=(T&& text) {
        own() = std::forward<T>(text);
        return *this;
    }
    template <class T> TextWithDefault& operator+=(T&& text) {
        own() += std::forward<T>(text);
        return *this;
    }

    friend bool operator==(const TextWithDefault& a, const TextWithDefault& b) {
        return a.str() == b.str();
    }
    friend bool operator==(const TextWithDefault& a, const std::string& b) { return a.str() == b; }
    friend bool operator==(const TextWithDefault& a, const char* b) { return a.str() == b; }
    friend std::string operator+(const std::string& a, const TextWithDefault& b) {
        return a + b.str();
    }
    friend std::string operator+(std::string&& a, const TextWithDefault& b) {
        return std::move(a) + b.str();
    }
    friend std::string operator+(const char* a, const TextWithDefault& b) { return a + b.str(); }
    friend std::string operator+(const TextWithDefault& a, const std::string& b) {
        return a.str() + b;
    }
    friend std::string operator+(const TextWithDefault& a, const char* b) { return a.str() + b; }
    friend std::ostream& operator<<(std::ostream& out, const TextWithDefault& a) {
        return out << a.str();
    }

  private:
    std::unique_ptr<std::string> own_;
};

/// `OptionalText`: a text that is absent until it is first set, held behind one pointer (an object
/// that never gets it pays for the pointer only). Reads as `std::optional<std::string>` does:
/// `bool`, `*`, `->`, `value_or`. A copy has its own copy of the text.
class OptionalText {
  public:
    OptionalText() = default;
    OptionalText(const OptionalText& other)
        : text_(other.text_ ? std::make_unique<std::string>(*other.text_) : nullptr) {}
    OptionalText(OptionalText&&) noexcept = default;
    OptionalText& operator=(const OptionalText& other) {
        if (this != &other)
            text_ = other.text_ ? std::make_unique<std::string>(*other.text_) : nullptr;
        return *this;
    }
    OptionalText& operator=(OptionalText&&) noexcept = default;
    /// Sets the text (present from then on).
    OptionalText& operator=(std::string text) {
        if (text_) {
            *text_ = std::move(text);
        } else {
            text_ = std::make_unique<std::string>(std::move(text));
        }
        return *this;
    }

    explicit operator bool() const { return text_ != nullptr; }
    const std::string& operator*() const { return *text_; }
    const std::string* operator->() const { return text_.get(); }
    std::string value_or(std::string fallback) const {
        return text_ ? *text_ : std::move(fallback);
    }

  private:
    std::unique_ptr<std::string> text_;
};

} // namespace qv

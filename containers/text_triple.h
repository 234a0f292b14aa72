#pragma once
/// \file
/// `TextTriple`: one text in three forms, in this order: `first` HTML with links and category
/// spans, `second` the same HTML without links and spans, `third` plain text.
///
/// A plain value record: the three strings are independent and the roles are a convention of the
/// builders. The operations append in place; those that have a result return the triple itself
/// (copy it if a snapshot is wanted), so appending in a loop stays linear.

#include <string>

namespace qv {

struct TextTriple {
    std::string first;
    std::string second;
    std::string third;

    // Written out rather than defaulted: `TextTriple()` then builds the three empty strings only,
    // instead of first clearing all the object's bytes (a value-initialized class whose default
    // constructor is not user-provided is zeroed first). Most readers return an empty triple for
    // almost every element they see.
    TextTriple() noexcept {}
    /// All three forms a copy of `text`.
    explicit TextTriple(const std::string& text) : first(text), second(text), third(text) {}

    /// Empties all three strings.
    const TextTriple& triple_clear();
    /// Appends `text` to each of the three strings.
    const TextTriple& triple_append_text(const std::string& text);
    /// Appends each form of `other` to the same form of this triple.
    const TextTriple& triple_append(const TextTriple& other);
    /// Appends a reference record's `Name`, exactly as stored, to each of the three strings.
    template <class Reference>
    const TextTriple& triple_append_ref_name(const Reference& reference) {
        return triple_append_text(reference.Name);
    }

    void triple_set_first(const std::string& text) { first = text; }
    void triple_set_second(const std::string& text) { second = text; }
    void triple_set_third(const std::string& text) { third = text; }
    void triple_append_first(const std::string& text) { first += text; }
    void triple_append_second(const std::string& text) { second += text; }
    void triple_append_third(const std::string& text) { third += text; }

    bool operator==(const TextTriple&) const = default;
};

// The same operations as free functions, for callers that prefer that form.
inline const TextTriple& triple_clear(TextTriple& triple) {
    return triple.triple_clear();
}
inline const TextTriple& triple_append_text(TextTriple& triple, const std::string& text) {
    return triple.triple_append_text(text);
}
inline const TextTriple& triple_append(TextTriple& triple, const TextTriple& other) {
    return triple.triple_append(other);
}
template <class Reference>
const TextTriple& triple_append_ref_name(TextTriple& triple, const Reference& reference) {
    return triple.triple_append_ref_name(reference);
}
inline void triple_set_first(TextTriple& triple, const std::string& text) {
    triple.first = text;
}
inline void triple_set_second(TextTriple& triple, const std::string& text) {
    triple.second = text;
}
inline void triple_set_third(TextTriple& triple, const std::string& text) {
    triple.third = text;
}
inline void triple_append_first(TextTriple& triple, const std::string& text) {
    triple.first += text;
}
inline void triple_append_second(TextTriple& triple, const std::string& text) {
    triple.second += text;
}
inline void triple_append_third(TextTriple& triple, const std::string& text) {
    triple.third += text;
}

} // namespace qv

/*
 * Clears or appends to all three forms in place, returning the triple itself so that calls can be
 * chained.
 */
#include "containers/text_triple.h"

namespace qv {

const TextTriple& TextTriple::triple_clear() {
    first.clear();
    second.clear();
    third.clear();
    return *this;
}

const TextTriple& TextTriple::triple_append_text(const std::string& text) {
    first += text;
    second += text;
    third += text;
    return *this;
}

const TextTriple& TextTriple::triple_append(const TextTriple& other) {
    // Appending a triple to itself works on a copy, so each form doubles its old text: "ab"
    // becomes "abab".
    if (&other == this) {
        const TextTriple copy = other;
        return triple_append(copy);
    }
    first += other.first;
    second += other.second;
    third += other.third;
    return *this;
}

} // namespace qv

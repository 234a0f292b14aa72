/*
 * Keeps 16-bit key/value pairs in parallel arrays and finds a key's value by binary search over
 * 1-based positions, giving the default when the key is absent; keys must ascend for `lookup` to
 * find them.
 */
#include "xml/wide_char_ref.h"

namespace qv {

void CodeMap::build(const CodePair* pairs, int count, std::uint16_t default_value) {
    pair_count_ = count > 0 ? count : 0;
    default_value_ = default_value;
    keys_.resize(pair_count_);
    values_.resize(pair_count_);
    for (int i = 0; i < pair_count_; ++i) {
        keys_[i] = pairs[i].key;
        values_[i] = pairs[i].value;
    }
    // The largest power of two that is not above the count.
    search_step_ = 1;
    // For 5 pairs the step goes 1, 2, 4 and stops, since 8 - 1 is not below 5.
    for (int i = 1; pair_count_ > 0 && i - 1 < pair_count_; i *= 2)
        search_step_ = i;
}

std::uint16_t CodeMap::lookup(const std::uint16_t& key) const {
    int pos = search_step_;
    int half = search_step_;
    if (half <= 0 || pair_count_ == 0)
        return default_value_;
    do {
        half /= 2;
        // A position past the last key steps back by the halved step without comparing.
        if (pos > pair_count_) {
            pos -= half;
            continue;
        }
        std::uint16_t stored = keys_[pos - 1];
        if (key == stored)
            return values_[pos - 1];
        pos = key < stored ? pos - half : pos + half;
    } while (half > 0);
    return default_value_;
}

void CodeMap::free() {
    std::vector<std::uint16_t>().swap(keys_);
    std::vector<std::uint16_t>().swap(values_);
    pair_count_ = 0;
    search_step_ = 1;
}

} // namespace qv

#include "diagnostics/conversions.h"

#include "diagnostics/text_utilities.h"

#include <limits>

namespace qv {

std::string int_to_string(int value) {
    return std::to_string(value);
}

std::string int64_to_string(std::int64_t value) {
    return std::to_string(value);
}

std::int64_t string_to_int64(const std::string& text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    // White space as the C locale knows it: blank, tab, newline, vertical tab, form feed, return.
    while (i < n && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Accumulate towards the sign so that the smallest value is reached exactly.
    constexpr std::int64_t min = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t max = std::numeric_limits<std::int64_t>::max();
    std::int64_t value = 0;
    bool overflow = false;
    for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i) {
        const int digit = text[i] - '0';
        if (overflow)
            continue;
        if (negative) {
            if (value < (min + digit) / 10) {
                overflow = true;
            } else {
                value = value * 10 - digit;
            }
        } else {
            if (value > (max - digit) / 10) {
                overflow = true;
            } else {
                value = value * 10 + digit;
            }
        }
    }
    if (overflow)
        return negative ? min : max;
    return value;
}

} // namespace qv

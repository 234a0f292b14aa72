#include "diagnostics/conversions.h"

#include "diagnostics/text_utilities.h"

#include <charconv>
#include <limits>
#include <string_view>

namespace qv {

std::string int_to_string(int value) {
    return std::to_string(value);
}

std::string int64_to_string(std::int64_t value) {
    return std::to_string(value);
}

void append_decimal(std::string& out, std::int64_t value) {
    char digits[20];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, static_cast<std::size_t>(end.ptr - digits));
}

namespace {

// White space as the C locale knows it: blank, tab, newline, vertical tab, form feed, return.
bool is_c_space(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

} // namespace

bool is_plain_int64(const std::string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && is_c_space(text[begin]))
        ++begin;
    while (end > begin && is_c_space(text[end - 1]))
        --end;
    std::size_t digits = begin;
    if (digits < end && (text[digits] == '+' || text[digits] == '-'))
        ++digits;
    if (digits == end)
        return false;
    for (std::size_t i = digits; i < end; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
    }
    // In range when reading it back gives the same number: compare the digits without leading
    // zeros with those of the nearest end of the range that the reading would give.
    std::size_t significant = digits;
    while (significant + 1 < end && text[significant] == '0')
        ++significant;
    // A view, not a string: the limit is longer than a short string's inline room, and this runs
    // once for every ID read.
    const std::string_view limit =
        text[begin] == '-' ? "9223372036854775808" : "9223372036854775807";
    const std::size_t length = end - significant;
    if (length != limit.size())
        return length < limit.size();
    return std::string_view(text).substr(significant, length) <= limit;
}

std::size_t read_short_decimal(std::string_view text, std::int64_t& value) {
    constexpr std::size_t most_digits = 18; // below 2^63 whatever they are
    std::size_t digits = 0;
    while (digits < text.size() && digits <= most_digits && text[digits] >= '0' &&
           text[digits] <= '9')
        ++digits;
    if (digits == 0 || digits > most_digits)
        return 0;
    std::int64_t number = 0;
    for (std::size_t i = 0; i < digits; ++i)
        number = number * 10 + (text[i] - '0');
    value = number;
    return digits;
}

std::int64_t string_to_int64(std::string_view text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && is_c_space(text[i]))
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

#include "diagnostics/text_utilities.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace qv {
namespace {

// A byte as a signed 8-bit value, with "a"-"z" folded to "A"-"Z". Bytes 128-255 are negative and
// never folded, whatever the signedness of `char`.
int folded_signed_byte(char c) {
    int value = static_cast<signed char>(static_cast<unsigned char>(c));
    if (value >= 'a' && value <= 'z')
        value -= 'a' - 'A';
    return value;
}

// Whether the words of type `Word` at `a + i` and `b + i` differ, with the first differing byte's
// place in `at` (little-endian order: the lowest byte comes first).
template <class Word>
bool words_differ(const char* a, const char* b, std::size_t i, std::size_t& at) {
    Word x = 0;
    Word y = 0;
    std::memcpy(&x, a + i, sizeof x);
    std::memcpy(&y, b + i, sizeof y);
    if (x == y)
        return false;
    at = i + static_cast<std::size_t>(std::countr_zero(static_cast<Word>(x ^ y))) / 8;
    return true;
}

// The first place from `from` on, before `n`, where the bytes of `a` and `b` differ, or `n`. Names
// mostly share a long head, passed over a word at a time.
std::size_t first_difference(const char* a, const char* b, std::size_t from, std::size_t n) {
    std::size_t i = from;
    std::size_t at = n;
    if constexpr (std::endian::native == std::endian::little) {
        for (; n - i >= 8; i += 8) {
            if (words_differ<std::uint64_t>(a, b, i, at))
                return at;
        }
        if (n - i >= 4) {
            if (words_differ<std::uint32_t>(a, b, i, at))
                return at;
            i += 4;
        }
    }
    for (; i < n; ++i) {
        if (a[i] != b[i])
            return i;
    }
    return n;
}

} // namespace

int compare_nocase(std::string_view a, std::string_view b) {
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    // Equal bytes fold alike: only where the bytes differ is the folding asked.
    for (std::size_t i = first_difference(a.data(), b.data(), 0, n); i < n;
         i = first_difference(a.data(), b.data(), i + 1, n)) {
        const int x = folded_signed_byte(a[i]);
        const int y = folded_signed_byte(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool less_nocase_impl(const std::string& a, const std::string& b) {
    return compare_nocase(a, b) < 0;
}

bool less_nocase(const std::string& a, const std::string& b) {
    return compare_nocase(a, b) < 0;
}

bool greater_nocase(const std::string& a, const std::string& b) {
    return compare_nocase(a, b) > 0;
}

std::string mark_blanks(const std::string& text) {
    std::string marked = text;
    for (char& c : marked) {
        if (c == ' ')
            c = static_cast<char>(0xB7);
    }
    return marked;
}

std::string pad_count(int n) {
    if (n > 99)
        return "";
    if (n >= 10)
        return "&nbsp;&nbsp;";
    return "&nbsp;&nbsp;&nbsp;";
}

bool has_control_character(std::string_view text) {
    for (const char c : text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            return true;
    }
    return false;
}

bool is_blank(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

} // namespace qv

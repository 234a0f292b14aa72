#include "xml/text_to_html.h"

#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qv {

namespace {

bool is_blank(char ch) {
    unsigned char code = static_cast<unsigned char>(ch);
    return code <= 32 && code != '\n';
}

// True for the characters that go over as they stand: neither blank, line feed nor '&'.
bool is_plain(char ch) {
    return static_cast<unsigned char>(ch) > 32 && ch != '&';
}

// Where the run of plain characters that starts at `from` ends: at the first blank, line feed or
// '&', or at the text's end. Sixteen characters are looked at a time where the machine allows.
std::size_t plain_run_end(std::string_view text, std::size_t from) {
    const std::size_t length = text.size();
    std::size_t end = from;
#if defined(__SSE2__)
    // The compares are signed: a byte of 0x80 or more reads as negative, and is plain.
    const __m128i past_space = _mm_set1_epi8(' ' + 1);
    const __m128i amp = _mm_set1_epi8('&');
    for (; end + 16 <= length; end += 16) {
        const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + end));
        const __m128i wide = _mm_cmplt_epi8(chars, _mm_setzero_si128());
        const __m128i low = _mm_andnot_si128(wide, _mm_cmplt_epi8(chars, past_space));
        const auto stops =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(low, _mm_cmpeq_epi8(chars, amp))));
        if (stops != 0)
            return end + static_cast<std::size_t>(std::countr_zero(stops));
    }
#endif
    while (end < length && is_plain(text[end]))
        ++end;
    return end;
}

} // namespace

bool skip_blanks(const std::string& text, int& position) {
    const int start = position;
    const int length = static_cast<int>(text.size());
    while (position >= 0 && position < length && is_blank(text[position]))
        ++position;
    return position != start;
}

std::string text_to_html(std::string_view text, bool keep_rest) {
    std::string result;
    if (text.empty())
        return result;
    const std::size_t length = text.size();
    result.reserve(length + 8);
    std::size_t i = 0;
    if (text[0] == '\n') {
        result += ' ';
        if (keep_rest) {
            result.append(text, 1, std::string_view::npos);
            return result;
        }
        i = 1;
    }
    // One pass: runs of plain characters are taken whole; blanks, line feeds and "&apos;" are
    // turned as they come (none of their results can take part in an "&apos;").
    while (i < length) {
        const std::size_t end = plain_run_end(text, i);
        result.append(text, i, end - i);
        i = end;
        if (i == length)
            break;
        const char c = text[i];
        if (c == '&') {
            if (length - i >= 6 && text.substr(i, 6) == std::string_view("&apos;")) {
                result += '\'';
                i += 6;
            } else {
                result += '&';
                ++i;
            }
        } else if (c == '\n') {
            result += "<br/>";
            ++i;
        } else {
            while (i < length && is_blank(text[i]))
                ++i;
            result += ' ';
        }
    }
    return result;
}

} // namespace qv

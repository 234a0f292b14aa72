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

bool is_blank_or_line_feed(char ch) {
    return static_cast<unsigned char>(ch) <= 32;
}

// True for the characters that go over as they stand: neither blank, line feed nor '&'.
bool is_plain(char ch) {
    return static_cast<unsigned char>(ch) > 32 && ch != '&';
}

// Where the run of plain characters that starts at `from` ends: at the first blank, line feed or
// '&', or at the text's end. Sixteen characters are looked at a time where the machine allows.
[[gnu::always_inline]] inline std::size_t plain_run_end(std::string_view text, std::size_t from) {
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
    // A short text fits in the string itself; a longer one gets its room at once.
    if (length > 8)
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
    // One pass: what reads as HTML unchanged (plain characters, a single space, an '&' that does
    // not begin "&apos;") is copied in runs; blanks, line feeds and "&apos;" are turned as they
    // come (none of their results can take part in an "&apos;").
    std::size_t kept = i; // start of the characters not yet copied
    while (i < length) {
        i = plain_run_end(text, i);
        if (i == length)
            break;
        const char c = text[i];
        const bool lone_space =
            c == ' ' && (i + 1 == length || !is_blank_or_line_feed(text[i + 1]));
        const bool apostrophe =
            c == '&' && length - i >= 6 && text.substr(i, 6) == std::string_view("&apos;");
        if (lone_space || (c == '&' && !apostrophe)) {
            ++i;
            continue;
        }
        result.append(text, kept, i - kept);
        if (apostrophe) {
            result += '\'';
            i += 6;
        } else if (c == '\n') {
            result += "<br/>";
            ++i;
        } else {
            while (i < length && is_blank(text[i]))
                ++i;
            result += ' ';
        }
        kept = i;
    }
    result.append(text, kept, length - kept);
    return result;
}

} // namespace qv

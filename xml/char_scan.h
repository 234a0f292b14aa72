#pragma once
/// \file
/// Scans over the characters a stream shows waiting (`XmlInputStream::waiting_chars`), a block of
/// 16 at a time: they may be read up to `XmlInputStream::scan_pad` past their end, so a block that
/// runs past it needs no care.

#include <bit>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qv {

#if defined(__SSE2__)
/// The first position in chars[from, size) that `marks` picks, or `size`. `marks(block)` gives the
/// picks among the 16 characters from `block` as a bit mask (bit i for block[i]).
template <class Marks>
std::size_t find_marked(const char* chars, std::size_t from, std::size_t size, Marks&& marks) {
    for (std::size_t n = from; n < size; n += 16) {
        const unsigned hits = marks(chars + n);
        if (hits != 0) {
            const std::size_t at = n + static_cast<std::size_t>(std::countr_zero(hits));
            return at < size ? at : size;
        }
    }
    return size;
}
#endif

/// The position of the first `ch` in chars[from, size), or `size`.
inline std::size_t find_char(const char* chars, std::size_t from, std::size_t size, char ch) {
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi8(ch);
    return find_marked(chars, from, size, [wanted](const char* block) {
        const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block));
        return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(here, wanted)));
    });
#else
    if (from >= size)
        return size;
    const void* hit = std::memchr(chars + from, ch, size - from);
    return hit == nullptr ? size : static_cast<std::size_t>(static_cast<const char*>(hit) - chars);
#endif
}

/// True when chars[0, size) holds a wide mark (the one character with its top bit set, 0x80). The
/// library's search for one byte value looks at whole vectors at a time, unrolled.
inline bool has_wide_mark(const char* chars, std::size_t size) {
    return size != 0 && std::memchr(chars, 0x80, size) != nullptr;
}

/// The position of the first `first` in chars[from, size) that `second` follows (which may stand
/// at `size`), or `size`.
inline std::size_t find_pair(const char* chars, std::size_t from, std::size_t size, char first,
                             char second) {
#if defined(__SSE2__)
    const __m128i wanted_first = _mm_set1_epi8(first);
    const __m128i wanted_second = _mm_set1_epi8(second);
    return find_marked(chars, from, size, [wanted_first, wanted_second](const char* block) {
        const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block));
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 1));
        return static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(
            _mm_cmpeq_epi8(here, wanted_first), _mm_cmpeq_epi8(next, wanted_second))));
    });
#else
    for (std::size_t n = from; n < size; ++n) {
        if (chars[n] == first && chars[n + 1] == second)
            return n;
    }
    return size;
#endif
}

} // namespace qv

#include "xml/named_tag_scan.h"

#include "xml/char_scan.h"
#include "xml/wide_char_ref.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qv {

namespace {

// The names a scan looks for: names[0..count-1], then `last` when it is not null.
struct SoughtNames {
    const std::string* names;
    int count;
    const std::string* last;

    // The position of the first name `matches` accepts, or -1.
    template <class Match> int first(Match matches) const {
        for (int i = 0; i < count; ++i) {
            if (matches(names[i]))
                return i;
        }
        return last != nullptr && matches(*last) ? count : -1;
    }
};

// Nonzero when one of the bytes of `word` is a character that keeps a name from being looked for in
// place: one that takes part in a tag's markup, or one beyond ASCII (a name read from a report
// spells a wide unit as a reference, with an '&').
std::uint64_t markup_in(std::uint64_t word) {
    constexpr std::uint64_t ones = 0x0101010101010101;
    constexpr std::uint64_t highs = 0x8080808080808080;
    // Nonzero exactly when a byte equals `ch` (a byte of the difference is zero there).
    const auto has = [word](unsigned char ch) {
        const std::uint64_t diff = word ^ (ones * ch);
        return (diff - ones) & ~diff & highs;
    };
    return (word & highs) | has('<') | has('>') | has('/') | has('&');
}

// A name the scan can look for in place: its characters cannot take part in a tag's markup, so a
// tag has that name exactly when the characters between its brackets spell it (after the '/' of a
// closing tag, and before the '/' of an empty-element tag). Checked at every search, so a word at a
// time: two loads from the ends cover a name of 4 to 16 characters.
[[gnu::always_inline]] inline bool is_plain_name(const std::string& name) {
    const std::size_t n = name.size();
    const char* const p = name.data();
    std::uint64_t head = 0;
    std::uint64_t tail = 0;
    if (n >= 8) {
        std::memcpy(&head, p, sizeof head);
        std::memcpy(&tail, p + n - 8, sizeof tail);
    } else if (n >= 4) {
        std::uint32_t first = 0;
        std::uint32_t last = 0;
        std::memcpy(&first, p, sizeof first);
        std::memcpy(&last, p + n - 4, sizeof last);
        head = tail = first | (std::uint64_t{last} << 32);
    } else {
        // Padded with '@', which is plain.
        head = 0x4040404040404040;
        for (std::size_t i = 0; i < n; ++i)
            head ^= std::uint64_t{static_cast<unsigned char>(p[i]) ^ 0x40U} << (8 * i);
        tail = head;
    }
    // Most names are letters, from 0x40 to 0x7F: none of the markup characters is among them.
    constexpr std::uint64_t top_two = 0xC0C0C0C0C0C0C0C0;
    constexpr std::uint64_t letters = 0x4040404040404040;
    if (n != 0 && n <= 16 && (head & top_two) == letters && (tail & top_two) == letters)
        return true;
    if (n == 0)
        return false;
    std::uint64_t faults = markup_in(head) | markup_in(tail);
    for (std::size_t at = 8; at + 8 < n; at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, p + at, sizeof word);
        faults |= markup_in(word);
    }
    return faults == 0;
}

// What reading one tag with the tag reader gave.
enum class TagRead { sought, other, end };

TagRead read_one_tag(XmlInputStream& stream, const SoughtNames& sought, TagKind& kind, int& index) {
    std::string_view name;
    std::string scratch;
    if (!read_tag_view(stream, kind, name, scratch))
        return TagRead::end;
    index = sought.first([name](const std::string& n) { return same_tag_name(name, n); });
    return index >= 0 ? TagRead::sought : TagRead::other;
}

// The sought name of a tag lying whole among the waiting characters, told by the characters
// between its '<' (at `open`) and its '>' (at `close`): its position (and `kind`), or -1.
int sought_in_place(const char* chars, std::size_t open, std::size_t close,
                    const SoughtNames& sought, TagKind& kind) {
    const bool closing = chars[open + 1] == '/';
    const char* const text = chars + open + (closing ? 2 : 1);
    const std::size_t length = close - static_cast<std::size_t>(text - chars);
    // A sought name holds no '/', so one that ends the text marks an empty-element tag.
    const bool empty_mark = length != 0 && text[length - 1] == '/';
    return sought.first([&](const std::string& name) {
        const std::size_t n = name.size();
        if (n == length && same_tag_name(std::string_view(text, n), name)) {
            kind = closing ? CLOSE_TAG : OPEN_TAG;
            return true;
        }
        if (empty_mark && n + 1 == length && same_tag_name(std::string_view(text, n), name)) {
            kind = EMPTY_TAG;
            return true;
        }
        return false;
    });
}

// Where an in-place scan stopped.
enum class Stop {
    sought,  // at a sought tag; `at` just past it
    limit,   // at the '<' of the first tag that begins at or after the limit
    cut,     // at the '<' of a tag that runs past the waiting characters
    drained, // no '<' among the rest of the waiting characters
};

// Tag after tag from `at`, which lies outside every tag, up to a sought tag, the first tag that
// begins at or after `limit`, or a tag cut off by the end of the waiting characters.
Stop scan_tags_in_order(const char* chars, std::size_t size, std::size_t& at, std::size_t limit,
                        const SoughtNames& sought, TagKind& kind, int& index) {
    for (;;) {
        const std::size_t open = find_char(chars, at, size, '<');
        if (open == size) {
            at = size;
            return Stop::drained;
        }
        at = open;
        if (open >= limit)
            return Stop::limit;
        // The unit after '<' belongs to the tag whatever it is, even a '>'.
        const std::size_t close = find_char(chars, open + 2, size, '>');
        if (close == size)
            return Stop::cut;
        at = close + 1;
        index = sought_in_place(chars, open, close, sought, kind);
        if (index >= 0)
            return Stop::sought;
    }
}

// The first two characters of the sought names (any second character for a name of one), to pick
// out in bulk the '<' that may begin a sought tag.
class NameStarts {
  public:
    static constexpr int capacity = 6;
    // How many characters `candidates` looks at, and how many it reads.
    static constexpr std::size_t span = 64;
    static constexpr std::size_t reach = span + 3;

    // How many different starts the names have.
    int count() const { return count_; }
    // False when the names begin in more ways than the filter holds.
    bool set(const SoughtNames& sought) {
        count_ = 0;
        return sought.first([this](const std::string& name) { return !add(name); }) < 0;
    }

    // Bit i set when chars[at + i] (i below `span`) is a '<' followed by the start of a sought
    // name, directly or after a '/'. Reads chars[at] to chars[at + reach - 1]. `Count` is the
    // number of starts when it is known ahead (0 when not), which lets the compiler unroll.
    template <int Count> std::uint64_t candidates(const char* chars, std::size_t at) const {
        std::uint64_t bits = 0;
        for (std::size_t part = 0; part < span; part += 16)
            bits |= static_cast<std::uint64_t>(candidates16<Count>(chars + at + part)) << part;
        return bits;
    }

  private:
    template <int Count> unsigned candidates16(const char* p) const {
        const int count = Count != 0 ? Count : count_;
#if defined(__SSE2__)
        const __m128i c0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i c1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1));
        const __m128i c2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 2));
        const __m128i c3 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 3));
        __m128i opens = _mm_setzero_si128();
        __m128i closes = _mm_setzero_si128();
        for (int i = 0; i < count; ++i) {
            const __m128i second_c2 = _mm_or_si128(_mm_cmpeq_epi8(c2, second_[i]), any_[i]);
            const __m128i second_c3 = _mm_or_si128(_mm_cmpeq_epi8(c3, second_[i]), any_[i]);
            opens = _mm_or_si128(opens, _mm_and_si128(_mm_cmpeq_epi8(c1, first_[i]), second_c2));
            closes = _mm_or_si128(closes, _mm_and_si128(_mm_cmpeq_epi8(c2, first_[i]), second_c3));
        }
        const __m128i lt = _mm_cmpeq_epi8(c0, _mm_set1_epi8('<'));
        const __m128i slash = _mm_cmpeq_epi8(c1, _mm_set1_epi8('/'));
        const __m128i hits = _mm_and_si128(lt, _mm_or_si128(opens, _mm_and_si128(slash, closes)));
        return static_cast<unsigned>(_mm_movemask_epi8(hits));
#else
        unsigned bits = 0;
        for (unsigned i = 0; i < 16; ++i) {
            if (p[i] != '<')
                continue;
            const char* const name = p[i + 1] == '/' ? p + i + 2 : p + i + 1;
            for (int k = 0; k < count; ++k) {
                if (name[0] == first_[k] && (any_[k] || name[1] == second_[k]))
                    bits |= 1U << i;
            }
        }
        return bits;
#endif
    }

    bool add(const std::string& name) {
        const char first = name[0];
        const bool any = name.size() < 2;
        const char second = any ? '\0' : name[1];
        for (int i = 0; i < count_; ++i) {
            if (first_chars_[i] == first && any_seconds_[i] == any && second_chars_[i] == second)
                return true;
        }
        if (count_ == capacity)
            return false;
        first_chars_[count_] = first;
        second_chars_[count_] = second;
        any_seconds_[count_] = any;
#if defined(__SSE2__)
        first_[count_] = _mm_set1_epi8(first);
        second_[count_] = _mm_set1_epi8(second);
        any_[count_] = _mm_set1_epi8(any ? -1 : 0);
#else
        first_[count_] = first;
        second_[count_] = second;
        any_[count_] = any;
#endif
        ++count_;
        return true;
    }

    int count_ = 0;
    char first_chars_[capacity] = {};
    char second_chars_[capacity] = {};
    bool any_seconds_[capacity] = {};
#if defined(__SSE2__)
    __m128i first_[capacity];
    __m128i second_[capacity];
    __m128i any_[capacity];
#else
    char first_[capacity];
    char second_[capacity];
    bool any_[capacity];
#endif
};

// Whether the '<' at `at` begins a tag, told from the characters back to `text_at`, which lies
// outside every tag. A '>' ends any tag it stands in, unless it is the unit right after the '<'
// that began the tag: that case cannot be told from here.
enum class Start { yes, no, unknown };

Start begins_tag(const char* chars, std::size_t text_at, std::size_t at) {
    for (std::size_t i = at; i > text_at;) {
        --i;
        if (chars[i] == '<')
            return Start::no; // the '<' at `at` stands in the tag that one is part of
        if (chars[i] == '>')
            return i == text_at || chars[i - 1] != '<' ? Start::yes : Start::unknown;
    }
    return Start::yes;
}

// A place at or after `text_at` and at or before `end` that lies outside every tag: just after the
// last '>' before `end` that ends whatever it stands in, or `text_at`.
std::size_t last_text_place(const char* chars, std::size_t text_at, std::size_t end) {
    for (std::size_t i = end; i > text_at;) {
        --i;
        if (chars[i] == '>')
            return i == text_at || chars[i - 1] != '<' ? i + 1 : text_at;
    }
    return text_at;
}

// From `at`, outside every tag, looks in bulk at the '<' that may begin a sought tag. Stops at a
// sought tag (`at` just past it), or gives in `at` a place outside every tag from which the tags
// must be read in order up to `limit`: where a '<' cannot be told from here, or near the end of the
// waiting characters.
template <int Count>
Stop scan_tags_in_bulk(const char* chars, std::size_t size, std::size_t& at, std::size_t& limit,
                       const NameStarts& shared_starts, const SoughtNames& sought, TagKind& kind,
                       int& index) {
    // A copy of its own, which nothing the loop calls could change: its values stay in registers.
    const NameStarts starts = shared_starts;
    std::size_t text_at = at;
    std::size_t block = at;
    for (; block + NameStarts::reach <= size; block += NameStarts::span) {
        for (std::uint64_t bits = starts.candidates<Count>(chars, block); bits != 0;
             bits &= bits - 1) {
            const std::size_t open = block + static_cast<std::size_t>(std::countr_zero(bits));
            if (open < text_at)
                continue; // inside the tag just passed over
            const Start start = begins_tag(chars, text_at, open);
            if (start == Start::no)
                continue;
            const std::size_t close =
                start == Start::yes ? find_char(chars, open + 2, size, '>') : size;
            if (close == size) {
                at = start == Start::yes ? open : text_at;
                limit = open + 1;
                return Stop::limit;
            }
            index = sought_in_place(chars, open, close, sought, kind);
            if (index >= 0) {
                at = close + 1;
                return Stop::sought;
            }
            text_at = close + 1;
        }
    }
    at = last_text_place(chars, text_at, block > text_at ? block : text_at);
    limit = size;
    return Stop::limit;
}

// `scan_tags_in_bulk` for the usual counts of name starts, unrolled.
Stop scan_in_bulk(const char* chars, std::size_t size, std::size_t& at, std::size_t& limit,
                  const NameStarts& starts, const SoughtNames& sought, TagKind& kind, int& index) {
    switch (starts.count()) {
    case 1:
        return scan_tags_in_bulk<1>(chars, size, at, limit, starts, sought, kind, index);
    case 2:
        return scan_tags_in_bulk<2>(chars, size, at, limit, starts, sought, kind, index);
    default:
        return scan_tags_in_bulk<0>(chars, size, at, limit, starts, sought, kind, index);
    }
}

// The references that the wide units of one run of waiting characters give, each made once: a
// few of those made are kept, so that a run that holds the same characters again and again makes
// each reference once (entering a reference again would change nothing).
class RunReferences {
  public:
    explicit RunReferences(const XmlInputStream& stream) : stream_(stream) {}

    // Makes the reference of the wide unit at `at`, which stands in a tag: with the unit after it
    // when the two are a high and a low surrogate and `may_pair` says the next unit is wide and in
    // the same tag, as the tag reader pairs them. Gives the count of units taken (1 or 2).
    std::size_t make(std::size_t at, bool may_pair) {
        const std::uint16_t unit = stream_.waiting_unit(at);
        const std::uint16_t next = may_pair ? stream_.waiting_unit(at + 1) : 0;
        const bool pair = is_high_surrogate(unit) && is_low_surrogate(next);
        // A pair's key is above every single unit's.
        const std::uint32_t key = pair ? (std::uint32_t{unit} << 16) | next : unit;
        for (int k = 0; k < count_; ++k) {
            if (made_[k] == key)
                return pair ? 2 : 1;
        }
        if (count_ < capacity)
            made_[count_++] = key;
        if (pair)
            wide_pair_ref(unit, next);
        else
            wide_char_ref(unit);
        return pair ? 2 : 1;
    }

  private:
    static constexpr int capacity = 16;
    const XmlInputStream& stream_;
    std::uint32_t made_[capacity]; // the first `count_` in use
    int count_ = 0;
};

// The position of the first wide mark in chars[from, size), or `size`.
std::size_t find_wide_mark(const char* chars, std::size_t from, std::size_t size) {
    if (from >= size)
        return size;
    const void* hit = std::memchr(chars + from, 0x80, size - from);
    return hit == nullptr ? size : static_cast<std::size_t>(static_cast<const char*>(hit) - chars);
}

// `note_wide_units_in_tags` tag after tag from the start of the run, as the tag reader reads.
void note_wide_units_tag_by_tag(const XmlInputStream& stream, std::size_t count) {
    const char* const chars = stream.waiting_chars().data();
    RunReferences references(stream);
    std::size_t at = 0;
    while (at < count) {
        const std::size_t open = find_char(chars, at, count, '<');
        if (open == count)
            return;
        // The unit after '<' belongs to the tag whatever it is, even a '>'.
        const std::size_t close =
            open + 2 <= count ? find_char(chars, open + 2, count, '>') : count;
        for (std::size_t i = find_wide_mark(chars, open + 1, close); i < close;
             i = find_wide_mark(chars, i, close))
            i += references.make(i, i + 1 < close && chars[i + 1] == XmlInputStream::wide_mark);
        at = close + 1;
    }
}

// Reading a tag makes a reference of each wide unit in it, which enters the encodings in use; the
// scans in place pass over tags without reading them. This makes those references for the tags
// among the first `count` waiting characters, which begin and end outside every tag (wide units
// in text between tags make none, as the tag reader discards that text). It goes from wide unit to
// wide unit: the markup character nearest before one tells whether it stands in a tag ('<': in
// one; '>': after one), and the characters back to the wide unit before are looked at once, so the
// cost grows with the run, not with its tags. Only "<>", where the '>' may be the unit a '<' takes
// into its tag, cannot be told so: the run is then read tag by tag.
[[gnu::noinline]] void note_wide_units_in_tags(const XmlInputStream& stream, std::size_t count) {
    const char* const chars = stream.waiting_chars().data();
    RunReferences references(stream);
    bool in_tag = false;    // where `placed` stands
    std::size_t placed = 0; // the characters before it are placed
    for (std::size_t i = find_wide_mark(chars, 0, count); i < count;
         i = find_wide_mark(chars, placed, count)) {
        std::size_t j = i;
        while (j > placed && chars[j - 1] != '<' && chars[j - 1] != '>')
            --j;
        if (j > placed) {
            const std::size_t mark = j - 1;
            if (chars[mark] == '>' && mark > 0 && chars[mark - 1] == '<') {
                note_wide_units_tag_by_tag(stream, count);
                return;
            }
            in_tag = chars[mark] == '<';
        }
        placed = i + 1;
        if (in_tag)
            placed =
                i + references.make(i, i + 1 < count && chars[i + 1] == XmlInputStream::wide_mark);
    }
}

// Passes over the first `count` waiting characters (see `note_wide_units_in_tags`). Most runs hold
// no wide unit at all, which one look over them in blocks tells.
void pass_in_place(XmlInputStream& stream, std::size_t count) {
    if (has_wide_mark(stream.waiting_chars().data(), count))
        note_wide_units_in_tags(stream, count);
    stream.pass_units(count);
}

} // namespace

bool next_named_tag(XmlInputStream& stream, const std::string names[], int count,
                    const std::string* last, TagKind& kind, int& index) {
    const SoughtNames sought{names, count, last};
    // Most searches end at the next tag: that one is read as the tag reader reads any tag, which
    // costs less than making ready to scan.
    const TagRead first = read_one_tag(stream, sought, kind, index);
    if (first != TagRead::other)
        return first == TagRead::sought;
    bool in_place = last == nullptr || is_plain_name(*last);
    for (int i = 0; in_place && i < count; ++i)
        in_place = is_plain_name(names[i]);
    // Made when a search goes on past the tags close by.
    NameStarts starts;
    int starts_made = 0; // 1 made, -1 the names do not fit it
    for (;;) {
        const std::string_view waiting = stream.waiting_chars();
        if (waiting.empty()) {
            // Refill the buffer, or meet the end of the input as a tag read would.
            std::uint16_t unit = 0;
            if (stream.eof() || !stream.peek(unit)) {
                kind = NO_TAG;
                return false;
            }
            continue;
        }
        Stop stop = Stop::cut;
        std::size_t at = 0;
        if (in_place) {
            const char* const chars = waiting.data();
            const std::size_t size = waiting.size();
            // The tags close by in order (most searches end at one of them), then in bulk.
            std::size_t limit = starts_made < 0 ? size : 16;
            for (;;) {
                stop = scan_tags_in_order(chars, size, at, limit, sought, kind, index);
                if (stop != Stop::limit)
                    break;
                if (starts_made == 0)
                    starts_made = starts.set(sought) ? 1 : -1;
                if (starts_made < 0) {
                    limit = size;
                    continue;
                }
                stop = scan_in_bulk(chars, size, at, limit, starts, sought, kind, index);
                if (stop == Stop::sought)
                    break;
            }
        }
        switch (stop) {
        case Stop::sought:
            pass_in_place(stream, at);
            return true;
        case Stop::drained:
            pass_in_place(stream, waiting.size());
            break;
        default: {
            // A tag that runs past the buffer (or any tag, for names not sought in place): the
            // tag reader takes it, across a refill where needed.
            pass_in_place(stream, at);
            const TagRead read = read_one_tag(stream, sought, kind, index);
            if (read != TagRead::other)
                return read == TagRead::sought;
            break;
        }
        }
    }
}

} // namespace qv

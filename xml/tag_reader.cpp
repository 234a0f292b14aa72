#include "xml/tag_reader.h"

#include "diagnostics/reporter.h"
#include "xml/wide_char_ref.h"

#include <array>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qv {

namespace {

enum : unsigned char { SPACE = 1, AMP = 2, ENDS_TEXT = 4, ENDS_NAME = 8 };

// Classes of the characters of `XmlInputStream::waiting_chars`: the ASCII characters and the wide
// mark, which is of no class but ends a text or a name read in place.
constexpr std::array<unsigned char, 256> char_classes = [] {
    std::array<unsigned char, 256> table{};
    for (char ch : {'\t', '\n', '\v', '\f', '\r', ' '})
        table[static_cast<unsigned char>(ch)] |= SPACE;
    table['&'] |= AMP;
    table['<'] |= ENDS_TEXT;
    table['>'] |= ENDS_NAME;
    table['/'] |= ENDS_NAME;
    for (int ch = 0x80; ch < 0x100; ++ch)
        table[static_cast<std::size_t>(ch)] |= ENDS_TEXT | ENDS_NAME;
    return table;
}();

unsigned char class_of(char ch) {
    return char_classes[static_cast<unsigned char>(ch)];
}

bool is_space_unit(std::uint16_t unit) {
    return unit < 0x80 && (char_classes[unit] & SPACE) != 0;
}

// Reads one unit, or gives false at the end of the input (also when the end was met before).
bool read_unit(XmlInputStream& stream, std::uint16_t& unit) {
    return !stream.eof() && stream.get(unit);
}

// Appends a wide unit as its reference. A high surrogate takes the low surrogate that follows it,
// and the two give one reference.
void append_wide(XmlInputStream& stream, std::uint16_t unit, std::string& out) {
    std::uint16_t next = 0;
    if (is_high_surrogate(unit) && !stream.eof() && stream.peek(next) && is_low_surrogate(next)) {
        stream.get(next);
        append_wide_pair_ref(out, unit, next);
        return;
    }
    append_wide_char_ref(out, unit);
}

void append_unit(XmlInputStream& stream, std::uint16_t unit, std::string& out) {
    if (unit < 0x80)
        out += static_cast<char>(unit);
    else
        append_wide(stream, unit, out);
}

bool is_wide_mark(char ch) {
    return static_cast<unsigned char>(ch) >= 0x80;
}

// The length of the run of waiting characters at the front of `waiting` of the class `in` (or,
// with `in` 0, of none of the classes `out`). The wide mark behind the last waiting character
// ends every run, so the scan needs no bound.
std::size_t run_length(std::string_view waiting, unsigned char in, unsigned char out) {
    if (waiting.empty())
        return 0;
    const char* p = waiting.data();
    if (in != 0) {
        while ((class_of(*p) & in) != 0)
            ++p;
    } else {
        while ((class_of(*p) & out) == 0)
            ++p;
    }
    return static_cast<std::size_t>(p - waiting.data());
}

// The length of the run at `p` (within waiting characters) of characters other than '>', '/' and
// the wide mark, and, when `amp` is not null, of characters other than '<' and the wide mark, with
// `*amp` set when an '&' is among them. Sixteen characters are looked at a time where the machine
// allows: the waiting characters are followed by a wide mark and `XmlInputStream::scan_pad` more.
std::size_t stop_run(const char* p, bool* amp) {
#if defined(__SSE2__)
    const __m128i first_stop = _mm_set1_epi8(amp == nullptr ? '>' : '<');
    const __m128i second_stop = _mm_set1_epi8(amp == nullptr ? '/' : '<');
    const __m128i ampersand = _mm_set1_epi8('&');
    bool seen = false;
    for (std::size_t n = 0;; n += 16) {
        const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + n));
        const __m128i stops =
            _mm_or_si128(_mm_cmpeq_epi8(chars, first_stop), _mm_cmpeq_epi8(chars, second_stop));
        // The wide mark is the only character with its top bit set.
        const auto stop_bits = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(stops, chars)));
        if (amp != nullptr) {
            const auto amp_bits =
                static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chars, ampersand)));
            const unsigned before_stop = stop_bits == 0 ? 0xFFFFU : (stop_bits & -stop_bits) - 1;
            seen = seen || (amp_bits & before_stop) != 0;
        }
        if (stop_bits != 0) {
            if (amp != nullptr)
                *amp = seen;
            return n + static_cast<std::size_t>(std::countr_zero(stop_bits));
        }
    }
#else
    const unsigned char stop = amp == nullptr ? ENDS_NAME : ENDS_TEXT;
    unsigned char seen = 0;
    const char* q = p;
    for (unsigned char cls = class_of(*q); (cls & stop) == 0; cls = class_of(*++q))
        seen |= cls;
    if (amp != nullptr)
        *amp = (seen & AMP) != 0;
    return static_cast<std::size_t>(q - p);
#endif
}

// The end of a tag name read in place from `p` (within waiting characters): its length, with the
// character that ends it ('>', '/' or the wide mark) in `stop` and, in `gt_next`, whether a '>'
// follows that character. Where the machine allows, both are told from the compare masks, so no
// load has to wait for the scan's result.
[[gnu::always_inline]] inline std::size_t name_end(const char* p, char& stop, bool& gt_next) {
#if defined(__SSE2__)
    const __m128i gt = _mm_set1_epi8('>');
    const __m128i slash = _mm_set1_epi8('/');
    for (std::size_t n = 0;; n += 16) {
        const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + n));
        const auto gt_bits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chars, gt)));
        const auto slash_bits =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chars, slash)));
        const auto stop_bits =
            gt_bits | slash_bits | static_cast<unsigned>(_mm_movemask_epi8(chars));
        if (stop_bits == 0)
            continue;
        const int at = std::countr_zero(stop_bits);
        stop = ((gt_bits >> at) & 1U) != 0      ? '>'
               : ((slash_bits >> at) & 1U) != 0 ? '/'
                                                : XmlInputStream::wide_mark;
        gt_next = at < 15 ? ((gt_bits >> (at + 1)) & 1U) != 0 : p[n + 16] == '>';
        return n + static_cast<std::size_t>(at);
    }
#else
    const std::size_t length = stop_run(p, nullptr);
    stop = p[length];
    gt_next = p[length + 1] == '>';
    return length;
#endif
}

// Takes the run `run_length` finds, appending it to `out` unless that is null.
void take_run(XmlInputStream& stream, std::string* out, unsigned char in, unsigned char not_in) {
    const std::string_view waiting = stream.waiting_chars();
    const std::size_t taken = run_length(waiting, in, not_in);
    if (taken == 0)
        return;
    if (out != nullptr)
        out->append(waiting.data(), taken);
    stream.pass_units(taken);
}

// The part of a tag name read in place: ASCII units other than '>' and '/'.
void take_plain_name(XmlInputStream& stream, std::string& name) {
    const std::string_view waiting = stream.waiting_chars();
    if (waiting.empty())
        return;
    const std::size_t taken = stop_run(waiting.data(), nullptr);
    if (taken == 0)
        return;
    name.append(waiting.data(), taken);
    stream.pass_units(taken);
}

// Takes, in place, the ASCII units other than '<' waiting in the buffer, appending them to `text`;
// the unit that ends the run is left for the unit-by-unit reading.
void take_plain_text(XmlInputStream& stream, std::string& text, bool& has_amp) {
    const std::string_view waiting = stream.waiting_chars();
    if (waiting.empty())
        return;
    bool amp = false;
    const std::size_t taken = stop_run(waiting.data(), &amp);
    if (taken == 0)
        return;
    text.append(waiting.data(), taken);
    has_amp = has_amp || amp;
    stream.pass_units(taken);
}

// The text loop shared by `read_text` and `read_value`: up to the next '<', left unread.
bool read_text_units(XmlInputStream& stream, std::string& text, bool& has_amp, bool& has_wide) {
    text.clear();
    has_amp = false;
    has_wide = false;
    std::uint16_t unit = 0;
    for (;;) {
        // Plain ASCII text goes in runs straight from the buffer; the unit that ends a run is read
        // below as before.
        take_plain_text(stream, text, has_amp);
        // A '<' that ends the run in the buffer is left there, unread.
        const std::string_view waiting = stream.waiting_chars();
        if (!waiting.empty() && waiting[0] == '<')
            return true;
        if (!read_unit(stream, unit))
            break;
        if (unit >= 0x80) {
            append_wide(stream, unit, text);
            has_wide = true;
        } else if (unit == '<') {
            stream.unget();
            return true;
        } else {
            if (unit == '&')
                has_amp = true;
            text += static_cast<char>(unit);
        }
    }
    return false;
}

// The common tag, read in place: after its '<', a '/' or any ASCII unit, then ASCII units other
// than '/' and '>' up to a '>' or a "/>" that the buffer holds. For such a tag whose '<' stands
// just before `from` in `waiting`: `kind` and `name` (a view into the buffer) set, and the count
// of waiting characters up to the tag's end returned. 0 with nothing set for any other tag, which
// the unit-by-unit reading then takes with the same result.
[[gnu::always_inline]] inline std::size_t plain_tag_at(std::string_view waiting, std::size_t from,
                                                       TagKind& kind, std::string_view& name) {
    if (from >= waiting.size())
        return 0;
    const char* const end = waiting.data() + waiting.size();
    const char* const begin = waiting.data() + from;
    const bool closing = begin[0] == '/';
    const char* const start = closing ? begin + 1 : begin;
    // After '<' the first unit is part of the name whatever it is, unless it marks a closing tag.
    const char* p = start;
    if (!closing) {
        if (is_wide_mark(*start))
            return 0;
        ++p;
    }
    char stop = '\0';
    bool gt_next = false;
    if (p != end)
        p += name_end(p, stop, gt_next);
    if (p == end)
        return 0;
    const char* after = p + 1; // past the '>'
    if (stop == '/') {
        if (after == end || !gt_next)
            return 0;
        kind = EMPTY_TAG;
        ++after;
    } else if (stop == '>') {
        kind = closing ? CLOSE_TAG : OPEN_TAG;
    } else {
        return 0;
    }
    name = std::string_view(start, static_cast<std::size_t>(p - start));
    return static_cast<std::size_t>(after - waiting.data());
}

// Where the first '<' stands in `waiting`, or npos.
[[gnu::always_inline]] inline std::size_t find_tag_start(std::string_view waiting) {
    // The '<' mostly stands first or after a line end and a little indentation.
    const std::size_t near = waiting.size() < 8 ? waiting.size() : 8;
    for (std::size_t i = 0; i < near; ++i) {
        if (waiting[i] == '<')
            return i;
    }
    if (near == waiting.size())
        return std::string_view::npos;
    const void* hit = std::memchr(waiting.data() + near, '<', waiting.size() - near);
    return hit == nullptr
               ? std::string_view::npos
               : static_cast<std::size_t>(static_cast<const char*>(hit) - waiting.data());
}

// Passes over the units up to and including the next '<'; false when the input ends first.
bool pass_tag_start(XmlInputStream& stream) {
    std::uint16_t unit = 0;
    do {
        const std::string_view waiting = stream.waiting_chars();
        const std::size_t at = find_tag_start(waiting);
        if (at != std::string_view::npos) {
            stream.pass_units(at + 1);
            return true;
        }
        stream.pass_units(waiting.size());
        if (!read_unit(stream, unit))
            return false;
    } while (unit != '<');
    return true;
}

// Any tag unit by unit, after its '<': the name goes into `name`.
bool read_tag_by_units(XmlInputStream& stream, TagKind& kind, std::string& name) {
    std::uint16_t unit = 0;
    if (!read_unit(stream, unit))
        return false;
    if (unit == '/') {
        kind = CLOSE_TAG;
    } else {
        kind = OPEN_TAG;
        append_unit(stream, unit, name);
    }
    for (;;) {
        take_plain_name(stream, name);
        if (!read_unit(stream, unit)) {
            kind = NO_TAG;
            return false;
        }
        if (unit >= 0x80) {
            append_wide(stream, unit, name);
        } else if (unit == '>') {
            return true;
        } else if (unit == '/') {
            if (!read_unit(stream, unit)) {
                kind = NO_TAG;
                return false;
            }
            if (unit == '>') {
                kind = EMPTY_TAG;
                return true;
            }
            name += '/';
            append_unit(stream, unit, name);
        } else {
            name += static_cast<char>(unit);
        }
    }
}

} // namespace

bool is_space_char(char ch) {
    return is_space_unit(static_cast<unsigned char>(ch));
}

std::string tag_as_written(TagKind kind, const std::string& name) {
    switch (kind) {
    case CLOSE_TAG:
        return "</" + name + ">";
    case EMPTY_TAG:
        return "<" + name + "/>";
    default:
        return "<" + name + ">";
    }
}

namespace {

// Every tag `read_tag_view`'s inline case does not take: the '<' further than the buffer shows,
// the tag running past its end, or a name with wide units.
[[gnu::noinline]] bool read_tag_view_slow(XmlInputStream& stream, TagKind& kind,
                                          std::string_view& name, std::string& scratch) {
    kind = NO_TAG;
    name = std::string_view();
    if (!pass_tag_start(stream))
        return false;
    const std::size_t taken = plain_tag_at(stream.waiting_chars(), 0, kind, name);
    if (taken != 0) {
        stream.pass_units(taken);
        return true;
    }
    scratch.clear();
    const bool read = read_tag_by_units(stream, kind, scratch);
    name = scratch;
    return read;
}

} // namespace

bool read_tag_view(XmlInputStream& stream, TagKind& kind, std::string_view& name,
                   std::string& scratch) {
    // The common case, read here with few registers: the '<' and the whole tag wait in the
    // buffer. Nothing is taken unless it succeeds.
    const std::string_view waiting = stream.waiting_chars();
    const std::size_t at = find_tag_start(waiting);
    if (at != std::string_view::npos) {
        const std::size_t taken = plain_tag_at(waiting, at + 1, kind, name);
        if (taken != 0) {
            stream.pass_units(taken);
            return true;
        }
    }
    return read_tag_view_slow(stream, kind, name, scratch);
}

namespace {

// The count of space characters at `from` and on in `waiting`.
[[gnu::always_inline]] inline std::size_t space_run(std::string_view waiting, std::size_t from) {
    std::size_t at = from;
    while (at < waiting.size() && (class_of(waiting[at]) & SPACE) != 0)
        ++at;
    return at - from;
}

// The length of a leaf's text at the front of `waiting` when the closing tag of `name` follows it
// there, with `amp` set when the text holds an '&'; npos otherwise.
[[gnu::always_inline]] inline std::size_t leaf_length(std::string_view waiting,
                                                      std::string_view name, bool& amp) {
    if (waiting.empty())
        return std::string_view::npos;
    // The run ends at a '<' or a wide mark, which also stands behind the last waiting character.
    const std::size_t length = stop_run(waiting.data(), &amp);
    if (length + name.size() + 3 > waiting.size()) // "</" name ">"
        return std::string_view::npos;
    const char* const close = waiting.data() + length;
    if (close[0] != '<' || close[1] != '/' || close[name.size() + 2] != '>' ||
        !same_tag_name(std::string_view(close + 2, name.size()), name))
        return std::string_view::npos;
    return length;
}

} // namespace

bool take_child_in_place(XmlInputStream& stream, std::string_view parent, InPlaceChild& child) {
    const std::string_view waiting = stream.waiting_chars();
    if (waiting.empty())
        return false;
    // Most children follow the tag before them with no space between.
    std::size_t at = 0;
    if (waiting[0] != '<') {
        at = space_run(waiting, 0);
        if (at == waiting.size() || waiting[at] != '<')
            return false;
    }
    TagKind kind = NO_TAG;
    std::string_view name;
    const std::size_t tag_end = plain_tag_at(waiting, at + 1, kind, name);
    if (tag_end == 0)
        return false;
    std::size_t taken = tag_end;
    child.space = std::string_view();
    child.content_is_tag = false;
    child.leaf_taken = false;
    if (kind == CLOSE_TAG) {
        if (!same_tag_name(name, parent))
            return false;
    } else if (kind == OPEN_TAG) {
        // The unit after the space must wait too: it tells a leaf from a nested element. Space
        // characters are all at most ' ', and the wide mark stands behind the last waiting one.
        if (static_cast<unsigned char>(waiting.data()[tag_end]) <= ' ')
            taken += space_run(waiting, tag_end);
        if (taken == waiting.size())
            return false;
        child.space = waiting.substr(tag_end, taken - tag_end);
        child.content_is_tag = waiting[taken] == '<';
        if (!child.content_is_tag) {
            const std::size_t length = leaf_length(waiting.substr(taken), name, child.text_has_amp);
            if (length != std::string_view::npos) {
                child.leaf_taken = true;
                child.text = waiting.substr(taken, length);
                taken += length + name.size() + 3;
            }
        }
    }
    child.kind = kind;
    child.name = name;
    stream.pass_units(taken);
    return true;
}

bool take_leaf_in_place(XmlInputStream& stream, std::string_view name, std::string_view& text,
                        bool& has_amp) {
    const std::string_view waiting = stream.waiting_chars();
    bool amp = false;
    const std::size_t length = leaf_length(waiting, name, amp);
    if (length == std::string_view::npos)
        return false;
    text = waiting.substr(0, length);
    has_amp = amp;
    stream.pass_units(length + name.size() + 3);
    return true;
}

bool read_tag(XmlInputStream& stream, TagKind& kind, std::string& name) {
    std::string_view view;
    const bool read = read_tag_view(stream, kind, view, name);
    if (view.data() != name.data())
        name.assign(view);
    return read;
}

bool read_text(XmlInputStream& stream, std::string& text, bool& has_amp, bool& has_wide) {
    return read_text_units(stream, text, has_amp, has_wide);
}

bool read_value(XmlInputStream& stream, const std::string& element, std::string& value,
                bool& has_amp, bool& has_wide) {
    // The common value, plain text and its closing tag in the buffer, is taken in one step.
    std::string_view text;
    if (take_leaf_in_place(stream, element, text, has_amp)) {
        value.assign(text);
        has_wide = false;
        return true;
    }
    if (!read_text_units(stream, value, has_amp, has_wide))
        return false;
    TagKind kind = NO_TAG;
    std::string_view name;
    std::string scratch;
    if (!read_tag_view(stream, kind, name, scratch))
        return false;
    if (kind == CLOSE_TAG && same_tag_name(name, element))
        return true;
    report_err_warn(806, tag_as_written(kind, std::string(name)), element, "");
    return false;
}

void split_char(const std::uint16_t& unit, bool& is_ascii, char& ch, std::uint16_t& wide) {
    is_ascii = unit < 0x80;
    ch = is_ascii ? static_cast<char>(unit) : '\0';
    wide = is_ascii ? 0 : unit;
}

bool peek_char_slow(XmlInputStream& stream, bool& is_ascii, char& ch, std::uint16_t& wide) {
    std::uint16_t unit = 0;
    if (stream.eof() || !stream.peek(unit)) {
        is_ascii = true;
        ch = '\0';
        wide = 0;
        return false;
    }
    split_char(unit, is_ascii, ch, wide);
    return true;
}

// Takes space units up to the next unit that is not space, appending them to `ws` unless it is
// null.
void take_space(XmlInputStream& stream, std::string* ws) {
    if (stream.eof()) {
        report_err_warn(807, "", "", "");
        return;
    }
    std::uint16_t unit = 0;
    for (;;) {
        take_run(stream, ws, SPACE, 0);
        if (!stream.waiting_chars().empty())
            return; // the run ended at a unit that is not space
        if (!stream.get(unit))
            return;
        if (!is_space_unit(unit)) {
            stream.unget();
            return;
        }
        if (ws != nullptr)
            *ws += static_cast<char>(unit);
    }
}

} // namespace qv

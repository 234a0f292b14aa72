#pragma once
/// \file
/// The tag reader: a pull reader over an `XmlInputStream`, with no document model.
///
/// Contract:
/// - A tag is the text between a '<' and the next '>'. "</x>" is a closing tag, "<x/>" (and
///   "</x/>") an empty-element tag, anything else a start tag. Attributes are not parsed: the name
///   is the whole text between the brackets (without the marking '/'), blanks, attributes and
///   quotes included. Declarations, comments and processing instructions read as start tags.
/// - Nothing is decoded: entity texts pass into the text unchanged, and `has_amp` tells that an
///   '&' was seen. Every unit of 0x80 or more is written as its numeric reference
///   (wide_char_ref.h) and sets `has_wide`. Returned texts are ASCII.
/// - Space is exactly TAB, LF, VT, FF, CR and SPACE; no wide unit is space.
/// - Where each call leaves the stream: `read_tag` after the tag's '>'; `read_value` after the
///   element's closing tag (or the unexpected tag); `read_text` before the '<'; `skip_space` and
///   `read_space` before the first unit that is not space; `peek_char` consumes nothing.
/// - Errors: 806 (not fatal) from `read_value`, 807 (fatal) from `skip_space` / `read_space` on a
///   stream already at its end. The end of the input is otherwise told by results.

#include "xml/xml_input_stream.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace qv {

enum TagKind { OPEN_TAG = 0, CLOSE_TAG = 1, EMPTY_TAG = 2, NO_TAG = 3 };

/// A child element's start as `take_child_in_place` finds it: the views point into the stream's
/// buffer and hold until the next read from the stream.
struct InPlaceChild {
    TagKind kind = NO_TAG;       ///< OPEN_TAG, EMPTY_TAG, or CLOSE_TAG for the parent's end
    std::string_view name;       ///< the child's name (the parent's for CLOSE_TAG)
    std::string_view space;      ///< after a start tag: the space that follows it
    bool content_is_tag = false; ///< after a start tag: a '<' follows that space
    /// After a start tag followed by text: the text and the child's closing tag were taken too
    /// (`text` holds the text, `text_has_amp` tells whether it holds an '&').
    bool leaf_taken = false;
    std::string_view text;
    bool text_has_amp = false;
};

/// The next step of a walk over the children of `parent`, taken only where the buffer shows all of
/// it as plain ASCII: optional space, then a start tag with the space behind it and the unit after
/// that, an empty-element tag, or the closing tag of `parent`. A start tag followed by text is
/// taken with that text and its closing tag where the buffer shows them so (as
/// `take_leaf_in_place`). True with `child` set and that much taken; false with nothing taken for
/// anything else (a tag or space running past the buffer's end, wide units, another closing tag, no
/// '<'), which the general functions of tag_navigation.h then read with their usual results and
/// errors.
bool take_child_in_place(XmlInputStream& stream, std::string_view parent, InPlaceChild& child);

/// Right after a leaf's start tag and the space behind it: where the buffer shows the text as plain
/// ASCII up to a '<' and the closing tag of `name` right there, takes both and gives the text as a
/// view (`has_amp` set when it holds an '&'); true. False with nothing taken otherwise, for
/// `read_text` and `expect_closing_tag` to read it as usual.
bool take_leaf_in_place(XmlInputStream& stream, std::string_view name, std::string_view& text,
                        bool& has_amp);

/// Reads the next tag; true with its kind and name; false with `NO_TAG` when the input ends first.
bool read_tag(XmlInputStream& stream, TagKind& kind, std::string& name);

/// As `read_tag`, with the name as a view instead of a new string: into the stream's buffer for a
/// tag read there in place, otherwise into `scratch`. The view holds until the next read from the
/// stream or change of `scratch`.
bool read_tag_view(XmlInputStream& stream, TagKind& kind, std::string_view& name,
                   std::string& scratch);

/// Called right after the element's start tag: reads its text up to the closing tag, which it
/// consumes. True when that closing tag follows the text. Another tag is consumed and reported as
/// error 806; false. False without a message at the end of the input. `value` holds the text read.
bool read_value(XmlInputStream& stream, const std::string& element, std::string& value,
                bool& has_amp, bool& has_wide);

/// Reads text up to the next '<', which stays unread; false at the end of the input.
bool read_text(XmlInputStream& stream, std::string& text, bool& has_amp, bool& has_wide);

/// `peek_char` where the waiting characters do not show an ASCII unit: asks the stream.
bool peek_char_slow(XmlInputStream& stream, bool& is_ascii, char& ch, std::uint16_t& wide);

/// Looks at the next unit without taking it; false at the end of the input.
inline bool peek_char(XmlInputStream& stream, bool& is_ascii, char& ch, std::uint16_t& wide) {
    // An ASCII unit waiting in the buffer is told by its character alone (no end state is set
    // while units wait); anything else by the stream.
    const std::string_view waiting = stream.waiting_chars();
    if (!waiting.empty() && waiting[0] != XmlInputStream::wide_mark) {
        is_ascii = true;
        ch = waiting[0];
        wide = 0;
        return true;
    }
    return peek_char_slow(stream, is_ascii, ch, wide);
}

/// Classifies one unit: below 0x80 an ASCII character, otherwise a wide unit.
void split_char(const std::uint16_t& unit, bool& is_ascii, char& ch, std::uint16_t& wide);

/// Takes space characters up to the next unit that is not space.
inline void skip_space(XmlInputStream& stream);
/// As `skip_space`, returning the space characters taken in `ws` (cleared first).
inline void read_space(XmlInputStream& stream, std::string& ws);

/// The part of `skip_space` and `read_space` (with `ws` null for the first) past a first waiting
/// character that is not space.
void take_space(XmlInputStream& stream, std::string* ws);

/// True when the next unit waits in the buffer and is not space: there is no space to take then
/// (and, units waiting, the input has not ended).
inline bool no_space_waiting(const XmlInputStream& stream) {
    const std::string_view waiting = stream.waiting_chars();
    if (waiting.empty())
        return false;
    const char ch = waiting[0];
    return ch != ' ' && (ch < '\t' || ch > '\r');
}

inline void skip_space(XmlInputStream& stream) {
    if (!no_space_waiting(stream))
        take_space(stream, nullptr);
}

inline void read_space(XmlInputStream& stream, std::string& ws) {
    ws.clear();
    if (!no_space_waiting(stream))
        take_space(stream, &ws);
}

/// True when two tag names are the same (same length and bytes). Inline, and short names compare
/// in a few word loads rather than through a library call: names are compared for every tag read.
inline bool same_tag_name(std::string_view a, std::string_view b) {
    const std::size_t n = a.size();
    if (n != b.size())
        return false;
    const char* const x = a.data();
    const char* const y = b.data();
    if (n > 16)
        return std::memcmp(x, y, n) == 0;
    // Two loads from each end cover every length in the range, overlapping in the middle.
    const auto same = [x, y]<class Word>(std::size_t at, Word) {
        Word u = 0;
        Word v = 0;
        std::memcpy(&u, x + at, sizeof u);
        std::memcpy(&v, y + at, sizeof v);
        return u == v;
    };
    if (n >= 8)
        return same(0, std::uint64_t{}) && same(n - 8, std::uint64_t{});
    if (n >= 4)
        return same(0, std::uint32_t{}) && same(n - 4, std::uint32_t{});
    for (std::size_t i = 0; i < n; ++i) {
        if (x[i] != y[i])
            return false;
    }
    return true;
}

/// True for the six space characters.
bool is_space_char(char ch);

/// A tag written out for messages: "<name>", "</name>" or "<name/>" by kind.
std::string tag_as_written(TagKind kind, const std::string& name);

} // namespace qv

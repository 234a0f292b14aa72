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
#include <string>

namespace qv {

enum TagKind { OPEN_TAG = 0, CLOSE_TAG = 1, EMPTY_TAG = 2, NO_TAG = 3 };

/// Reads the next tag; true with its kind and name; false with `NO_TAG` when the input ends first.
bool read_tag(XmlInputStream& stream, TagKind& kind, std::string& name);

/// Called right after the element's start tag: reads its text up to the closing tag, which it
/// consumes. True when that closing tag follows the text. Another tag is consumed and reported as
/// error 806; false. False without a message at the end of the input. `value` holds the text read.
bool read_value(XmlInputStream& stream, const std::string& element, std::string& value,
                bool& has_amp, bool& has_wide);

/// Reads text up to the next '<', which stays unread; false at the end of the input.
bool read_text(XmlInputStream& stream, std::string& text, bool& has_amp, bool& has_wide);

/// Looks at the next unit without taking it; false at the end of the input.
bool peek_char(XmlInputStream& stream, bool& is_ascii, char& ch, std::uint16_t& wide);

/// Classifies one unit: below 0x80 an ASCII character, otherwise a wide unit.
void split_char(const std::uint16_t& unit, bool& is_ascii, char& ch, std::uint16_t& wide);

/// Takes space characters up to the next unit that is not space.
void skip_space(XmlInputStream& stream);
/// As `skip_space`, returning the space characters taken in `ws` (cleared first).
void read_space(XmlInputStream& stream, std::string& ws);

/// True for the six space characters.
bool is_space_char(char ch);

/// A tag written out for messages: "<name>", "</name>" or "<name/>" by kind.
std::string tag_as_written(TagKind kind, const std::string& name);

} // namespace qv

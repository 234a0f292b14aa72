#pragma once
/// \file
/// `next_named_tag`: reads on to the next tag named like one of a few names, passing over every
/// other tag, and the text between tags, without reading them one by one.
///
/// Contract:
/// - The result is that of reading tag after tag with `read_tag_view` until one whose name is the
///   same (`same_tag_name`) as one of the names: the same tag, kind and place in the stream (just
///   after the tag), and false with `NO_TAG` at the same end of the input, with the same stream
///   state. The tags passed over have the one effect reading them has: each wide unit in them
///   makes its reference (wide_char_ref.h), entering the encodings in use.
/// - The first tag is read by `read_tag_view` (most searches end there). The tags after it are
///   passed over by scanning the characters the stream holds a block at a time for a '<' followed
///   by the start of a sought name: a tag ends at the first '>' after the unit that follows its
///   '<'. Only a tag that runs past the end of the buffer, and every tag when a name holds a
///   character that could take part in a tag's markup ('<', '>', '/', '&', a wide unit) or is
///   empty, is read by `read_tag_view` too.

#include "xml/tag_reader.h"
#include "xml/xml_input_stream.h"

#include <string>

namespace qv {

/// Reads to the next tag named like one of names[0..count-1] or, when `last` is not null, like
/// `*last`. True with its `kind` and in `index` the position of the first name it matches (`count`
/// for `last`); false with `NO_TAG` when the input ends first.
bool next_named_tag(XmlInputStream& stream, const std::string names[], int count,
                    const std::string* last, TagKind& kind, int& index);

} // namespace qv

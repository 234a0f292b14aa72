#pragma once
/// \file
/// Tag navigation on top of the tag reader: require the next tag or character to be a given one,
/// walk an element's children one at a time, skip and seek tags, and read the FileMaker file name
/// a design report holds. No tree is built; each call reads on from where the stream stands.
///
/// Contract:
/// - Tag names compare whole and exactly (same length and bytes, case counting), against the name
///   as `read_tag` returns it (attributes included).
/// - Every error raised here is fatal through the reporter: 803, 804, 805, 807, 808, 809.
/// - Skipping is nesting-aware: while skipping to the closing tag of an element, start and closing
///   tags of the same name are counted, so a nested element of that name does not end the skip.
///   Nothing recurses: depth is a counter.
/// - Skipping and seeking by name look only at tags of the names they act on; the tags between are
///   passed over in bulk (xml/named_tag_scan.h), with the result of reading them one by one.

#include "xml/tag_reader.h"
#include "xml/xml_input_stream.h"

#include <string>

namespace qv {

/// After optional whitespace the next unit must be '<', left unread. 807 when the stream is
/// already at its end, 804 (a = tag) at the end after the whitespace, 808 for another unit.
void expect_tag_start(XmlInputStream& stream, const std::string& tag);

/// Reads the next tag inside `parent`. A start tag: true, `tag` its name, `ws` the whitespace
/// after it (804 with parent when the input ends there). False at parent's closing tag (consumed;
/// `tag` = parent), at an empty-element tag (consumed) and at the end of the input. A closing tag
/// of another element is error 805.
bool next_child(XmlInputStream& stream, const std::string& parent, std::string& tag,
                std::string& ws);

/// As above, but an empty-element child is a child, not the end of the walk: true with `tag` its
/// name, `ws` empty and `empty_element` true; nothing after it is read. `empty_element` is false
/// for every other result.
bool next_child(XmlInputStream& stream, const std::string& parent, std::string& tag,
                std::string& ws, bool& empty_element);

/// True when the next unit is '<' (not consumed); 807 at the end of the input.
bool next_is_tag_start(XmlInputStream& stream);

/// The next tag must be the closing tag of `name` (consumed). 804 at the end of the input, 803
/// for a tag that is not a closing tag, 809 for a closing tag of another name.
void expect_closing_tag(XmlInputStream& stream, const std::string& name);

/// Reads tags until the closing tag of `stop` (true, `found` = stop) or an accepted start tag
/// (false, `found` its name): without a list (`use_names` false) any start tag, with one a start
/// tag named like one of names[0..n-1] (`index` = its position). Other tags are passed over; a
/// passed-over start tag named `stop` is counted so that its own closing tag does not end the
/// search. 803 with stop at the end of the input.
bool seek_named_tag(XmlInputStream& stream, const std::string names[], bool use_names, int n,
                    const std::string& stop, int& index, std::string& found);

/// True when a start tag comes before the closing tag of `stop` (`found` = its name); false at the
/// closing tag of stop (`found` = stop). 803 with stop at the end of the input.
bool next_open_tag(XmlInputStream& stream, const std::string& stop, std::string& found);

/// Reads tags up to and including the first one of that kind and name. For `CLOSE_TAG` the
/// element is taken as open: nested start tags of the same name are counted and their closing
/// tags passed over. 804 with the tag as written at the end of the input.
void skip_to_tag(XmlInputStream& stream, const std::string& name, TagKind kind);

/// As `skip_to_tag`, but false when the closing tag of `parent` comes first (consumed; nested
/// elements named like parent are counted). 804 with the sought tag at the end of the input.
bool find_child_tag(XmlInputStream& stream, const std::string& parent, const std::string& name,
                    TagKind kind);

/// The FileMaker file name of a report: the value of the first start tag "Name" after the first
/// tag "File", which must be a start tag. True with the value (nothing decoded) and `has_amp`;
/// false when the input ends first, either tag is not a start tag, or `read_value` fails.
bool read_fmp_file_name(XmlInputStream& stream, std::string& name, bool& has_amp);

} // namespace qv

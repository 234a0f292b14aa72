#pragma once
/// \file
/// Display texts of objects, as a `TextTriple` (first: HTML, second: the same without links, third:
/// plain text). `DisplayMode::Name`: the name in all three; `FileAndName`: "<strong>" + the file's
/// display name + ":" + "</strong>" + name in first and second, display name + ":" + name in third;
/// `Id` (and any other value): "(" + ID + ")" in first, second and third empty. Nothing is encoded
/// or decoded; a relationship takes its master file. A null node gives three empty texts.

#include "containers/text_triple.h"

#include <string>

namespace qv {

struct ObjectNode;

/// How an object is named in a link or list.
enum class DisplayMode : int { Name = 0, FileAndName = 1, Id = 2 };

/// One rule serves the four kinds.
TextTriple object_display_text(const ObjectNode* node, DisplayMode mode);

TextTriple object_display_text_field(const ObjectNode* field, DisplayMode mode);
TextTriple object_display_text_relation(const ObjectNode* relation, DisplayMode mode);
TextTriple object_display_text_script(const ObjectNode* script, DisplayMode mode);
TextTriple object_display_text_layout(const ObjectNode* layout, DisplayMode mode);
/// Appends the first text of `object_display_text` (the HTML) to `out`.
void append_display_html(std::string& out, const ObjectNode* node, DisplayMode mode);

} // namespace qv

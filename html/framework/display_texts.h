#pragma once
/// \file
/// Display texts of objects, as a `TextTriple` (first: HTML, second: the same without links, third:
/// plain text). Display mode 0: the name in all three; 1: "<strong>" + the file's display name +
/// ":"
/// + "</strong>" + name in first and second, display name + ":" + name in third; any other mode:
/// "(" + ID + ")" in first, second and third empty. Nothing is encoded or decoded; a relationship
/// takes its master file. A null node gives three empty texts.

#include "containers/text_triple.h"

namespace qv {

struct ObjectNode;

TextTriple object_display_text_field(const ObjectNode* field, int mode);
TextTriple object_display_text_relation(const ObjectNode* relation, int mode);
TextTriple object_display_text_script(const ObjectNode* script, int mode);
TextTriple object_display_text_layout(const ObjectNode* layout, int mode);

} // namespace qv

#pragma once
/// \file
/// Links to objects.
///
/// Object links open an object's frameset page in the cross-reference frame of the object's own
/// file: "<a href=\"ADDRESS\"\n target=\"f<n>_Detl_Xref_Panel\">\n" + the display text's first
/// string + "</a>" (no line feed after it). ADDRESS is base +
/// "Details/File_<n>/<Kind>/f<stem>.html"; with link mode 1 and the file's detail pages of that
/// kind switched off it is the placeholder "DummyScriptFrameset.html" in the "html" folder under
/// "Details", reached from the page's own depth: the base less one "../" ("../../html/..." from the
/// detail panels, base "../../../"; "../html/..." from the pages in "QuorvaneExtras", base
/// "../../").
///
/// Same-page anchor links address an object's block on the current panel: "\n<a href=\"#STEM\"
/// target=\"_self\"  class=\"slink_internal\">\n" + display text + "</a>\n"; their second and third
/// strings are the display text's.
///
/// A null node gives the empty text (empty triple).

#include "containers/text_triple.h"

#include <string>

namespace qv {

struct ObjectNode;

std::string object_link_field(const ObjectNode* field, int link_mode, int display_mode,
                              const std::string& base);
std::string object_link_relation(const ObjectNode* relation, int link_mode, int display_mode,
                                 const std::string& base);
std::string object_link_script(const ObjectNode* script, int link_mode, int display_mode,
                               const std::string& base);
std::string object_link_layout(const ObjectNode* layout, int link_mode, int display_mode,
                               const std::string& base);

/// The placeholder address for a link built with `base`: the base less one "../" + "html/" +
/// "DummyScriptFrameset.html".
std::string placeholder_frameset_address(const std::string& base);

TextTriple anchor_link_field(const ObjectNode* field, int display_mode);
TextTriple anchor_link_script(const ObjectNode* script, int display_mode);

} // namespace qv

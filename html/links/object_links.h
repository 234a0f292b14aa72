#pragma once
/// \file
/// Links to objects.
///
/// Object links open an object's frameset page in the cross-reference frame of the object's own
/// file: "<a href=\"ADDRESS\"\n target=\"f<n>_Detl_Xref_Panel\">\n" + the display text's first
/// string + "</a>" (no line feed after it). ADDRESS is base +
/// "Details/File_<n>/<Kind>/f<stem>.html"; with `LinkMode::PlaceholderWhenOff` and the file's
/// detail pages of that kind switched off it is the placeholder "DummyScriptFrameset.html" in the
/// "html" folder under "Details", reached from the page's own depth: the base less one "../"
/// ("../../html/..." from the detail panels, base `detail_panel_link_base`; "../html/..." from the
/// pages in "QuorvaneExtras", base `extras_link_base`).
///
/// Same-page anchor links address an object's block on the current panel: "\n<a href=\"#STEM\"
/// target=\"_self\"  class=\"slink_internal\">\n" + display text + "</a>\n"; their second and third
/// strings are the display text's.
///
/// A null node gives the empty text (empty triple).

#include "containers/text_triple.h"
#include "html/links/display_texts.h"
#include "model/object_kind.h"

#include <string>
#include <string_view>

namespace qv {

struct ObjectNode;

/// Whether a link may stand in for a detail page that is not written.
enum class LinkMode : int {
    Details = 0,            ///< always the object's frameset page
    PlaceholderWhenOff = 1, ///< the placeholder page when the kind's detail pages are off
};

/// One builder serves the four kinds.
std::string object_link(const ObjectNode* node, ObjectKind kind, LinkMode link_mode,
                        DisplayMode display_mode, std::string_view base);
TextTriple anchor_link(const ObjectNode* node, ObjectKind kind, DisplayMode display_mode);
/// The object link appended to `out`, for builders that put it into a larger text.
void append_object_link(std::string& out, const ObjectNode* node, ObjectKind kind,
                        LinkMode link_mode, DisplayMode display_mode, std::string_view base);

std::string object_link_field(const ObjectNode* field, LinkMode link_mode, DisplayMode display_mode,
                              std::string_view base);
std::string object_link_relation(const ObjectNode* relation, LinkMode link_mode,
                                 DisplayMode display_mode, std::string_view base);
std::string object_link_script(const ObjectNode* script, LinkMode link_mode,
                               DisplayMode display_mode, std::string_view base);
std::string object_link_layout(const ObjectNode* layout, LinkMode link_mode,
                               DisplayMode display_mode, std::string_view base);

/// The placeholder address for a link built with `base`: the base less one "../" + "html/" +
/// "DummyScriptFrameset.html".
std::string placeholder_frameset_address(std::string_view base);

/// The ID cell of an object-list row whose object's detail pages are not written (its file's
/// switch of the kind is off): "<td>\n<a href=\"../../html/" + the kind's placeholder page +
/// "\"\n target=\"" + the cross-reference frame + "\">\n(" + ID + ")</a>\n</td>\n\n". The lists lie
/// in "Details/File_<n>/<Kind>/", two folders below "Details".
std::string placeholder_id_cell(const ObjectNode& object, ObjectKind kind);
/// The ID link of a list row whose object has detail pages: "<a href=\"f<n>_<L><k>.html\"\n
/// target=\"f<n>_Detl_Xref_Panel\">\n(" + ID + ")</a>\n\n" (the frameset page lies beside the
/// list page).
std::string details_id_link(const ObjectNode& object, ObjectKind kind);

TextTriple anchor_link_field(const ObjectNode* field, DisplayMode display_mode);
TextTriple anchor_link_script(const ObjectNode* script, DisplayMode display_mode);

} // namespace qv

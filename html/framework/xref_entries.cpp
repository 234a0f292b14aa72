/*
 * Builds the entries of the cross-reference panels. It makes internal links to a block on the page
 * object's details panel, bold file-name prefixes for objects from other files, and ID links to an
 * object's frameset, and `xref_entry` joins them into one "xref3" span. Each append form writes
 * into the caller's string; each string form reserves space and delegates to it. The typed script,
 * field, layout and relationship wrappers only forward to the `ObjectNode` versions.
 */
#include "html/framework/xref_entries.h"

#include "diagnostics/conversions.h"
#include "html/links/display_texts.h"
#include "html/links/kind_facts.h"
#include "html/links/object_links.h"
#include "model/fmp_file.h"
#include "model/objects.h"
#include "settings/tables.h"

#include <optional>

namespace qv {

// The href has the form "f" + page stem + "_D.html#" + linked stem. For example, with page stem
// "3_S5" and linked stem "3_S9" it is "f3_S5_D.html#3_S9". The target is "f" + the page object's
// file number + `detl_panel_frame_end`, and the number is left out when the page object has no
// file.
void append_internal_link(std::string& out, const ObjectNode& page_object, const ObjectNode& linked,
                          DisplayMode display_mode) {
    out += "\n<a href=\"f";
    append_object_page_stem(out, page_object);
    out += "_D.html#";
    append_object_page_stem(out, linked);
    out += "\" target=\"f";
    if (page_object.file != nullptr)
        append_decimal(out, page_object.file->file_number);
    out += detl_panel_frame_end;
    out += "\"  class=\"slink_internal\">\n";
    append_display_html(out, &linked, display_mode);
    out += "</a>\n";
}

std::string internal_link(const ObjectNode& page_object, const ObjectNode& linked,
                          DisplayMode display_mode) {
    std::string link;
    link.reserve(128);
    append_internal_link(link, page_object, linked, display_mode);
    return link;
}

std::string script_internal_link(const ScriptObject& page, const ScriptObject& linked,
                                 DisplayMode mode) {
    return internal_link(page, linked, mode);
}
std::string field_internal_link(const FieldObject& page, const FieldObject& linked,
                                DisplayMode mode) {
    return internal_link(page, linked, mode);
}
std::string layout_internal_link(const LayoutObject& page, const LayoutObject& linked,
                                 DisplayMode mode) {
    return internal_link(page, linked, mode);
}

std::string file_prefix(const FmpFile* page_file, const ObjectNode& object) {
    std::string prefix;
    append_file_prefix(prefix, page_file, object);
    return prefix;
}

// Nothing is added when the object belongs to the page's file or has no file at all. A null
// `page_file` with an object that has a file still gets the prefix.
void append_file_prefix(std::string& out, const FmpFile* page_file, const ObjectNode& object) {
    if (object.file == page_file || object.file == nullptr)
        return;
    out += "<strong>";
    out += object.file->display_name;
    out += ": </strong>";
}

std::string field_file_prefix(const FmpFile* page_file, const FieldObject& field) {
    return file_prefix(page_file, field);
}
std::string relation_file_prefix(const FmpFile* page_file, const RelationObject& relation) {
    return file_prefix(page_file, relation);
}

// An object whose kind `object_kind` cannot tell gets no link. Otherwise the link shows the ID and
// uses the detail-panel base, falling back to the placeholder frameset when the file's pages of
// that kind are off.
void append_xref_object_link(std::string& out, const ObjectNode& object) {
    // Cross-reference panels lie three folders below the report root.
    if (const std::optional<ObjectKind> kind = object_kind(object))
        append_object_link(out, &object, *kind, LinkMode::PlaceholderWhenOff, DisplayMode::Id,
                           detail_panel_link_base);
}

std::string xref_object_link(const ObjectNode& object) {
    std::string link;
    link.reserve(160);
    append_xref_object_link(link, object);
    return link;
}

std::string xref_entry(const ObjectNode& object, const XrefPage& page, XrefEntryMode mode) {
    std::string entry;
    entry.reserve(320);
    entry += "<span class=\"xref3\">\n\n";
    // A details link needs the page object to be of the same class as the entry, since the anchor
    // lies on that object's details panel. Otherwise the entry takes the named form even when a
    // details link was asked for.
    const bool details_link = mode == XrefEntryMode::details_link && page.object != nullptr &&
                              page.object->class_code == object.class_code;
    if (details_link) {
        // The display text includes the file only when the entry's file differs from the page's
        // file.
        append_internal_link(entry, *page.object, object,
                             object.file != page.file ? DisplayMode::FileAndName
                                                      : DisplayMode::Name);
    } else {
        append_file_prefix(entry, page.file, object);
        // The name is written as held, with no encoding, and the line end keeps it apart from the
        // link that follows.
        entry += object.name;
        entry += '\n';
    }
    // Both forms end with the ID link to the object's own detail pages.
    append_xref_object_link(entry, object);
    entry += "<br/>\n</span>\n";
    return entry;
}

// Returned when a list or set is absent or empty, so every section shows at least one line.
std::string xref_none_line() {
    return "<span class=\"xref3\">\n<span class=\"usedByRefNone\">\n-- None --<br/>\n"
           "</span></span>\n";
}

} // namespace qv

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

std::string internal_link(const ObjectNode& page_object, const ObjectNode& linked,
                          DisplayMode display_mode) {
    std::string link = "\n<a href=\"f";
    link += object_page_stem(page_object);
    link += "_D.html#";
    link += object_page_stem(linked);
    link += "\" target=\"f";
    link += page_object.file != nullptr ? int_to_string(page_object.file->file_number) : "";
    link += detl_panel_frame_end;
    link += "\"  class=\"slink_internal\">\n";
    link += object_display_text(&linked, display_mode).first;
    link += "</a>\n";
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
    if (object.file == page_file || object.file == nullptr)
        return {};
    return "<strong>" + object.file->display_name + ": </strong>";
}

std::string field_file_prefix(const FmpFile* page_file, const FieldObject& field) {
    return file_prefix(page_file, field);
}
std::string relation_file_prefix(const FmpFile* page_file, const RelationObject& relation) {
    return file_prefix(page_file, relation);
}

std::string xref_object_link(const ObjectNode& object) {
    // Cross-reference panels lie three folders below the report root.
    const std::optional<ObjectKind> kind = object_kind(object);
    return kind ? qv::object_link(&object, *kind, LinkMode::PlaceholderWhenOff, DisplayMode::Id,
                                  detail_panel_link_base)
                : std::string();
}

std::string xref_entry(const ObjectNode& object, const XrefPage& page, XrefEntryMode mode) {
    std::string entry = "<span class=\"xref3\">\n\n";
    const bool details_link = mode == XrefEntryMode::details_link && page.object != nullptr &&
                              page.object->class_code == object.class_code;
    if (details_link) {
        entry +=
            internal_link(*page.object, object,
                          object.file != page.file ? DisplayMode::FileAndName : DisplayMode::Name);
    } else {
        entry += file_prefix(page.file, object);
        entry += object.name;
        entry += "\n";
    }
    entry += xref_object_link(object);
    entry += "<br/>\n</span>\n";
    return entry;
}

std::string xref_none_line() {
    return "<span class=\"xref3\">\n<span class=\"usedByRefNone\">\n-- None --<br/>\n"
           "</span></span>\n";
}

} // namespace qv

/*
 * Builds links to objects: frameset links that open in the cross-reference frame of the object's
 * file, same-page anchor links, and the ID links and cells of object lists. Each string form wraps
 * an append form that writes into a caller's buffer, and the per-kind wrappers only fix the kind.
 * Addresses come from page_names and the kind table, and display text comes from display_texts.
 */
#include "html/links/object_links.h"

#include "diagnostics/conversions.h"
#include "html/links/page_names.h"
#include "model/fmp_file.h"
#include "model/kind_trees.h"
#include "model/objects.h"
#include "settings/tables.h"

namespace qv {

void append_object_link(std::string& out, const ObjectNode* node, ObjectKind kind,
                        LinkMode link_mode, DisplayMode display_mode, std::string_view base) {
    // A node without a file has no folder or frame name, so nothing is appended and object_link
    // returns an empty string.
    if (node == nullptr || node->file == nullptr)
        return;
    const FmpFile& file = *node->file;
    // LinkMode::Details always links the real page; only PlaceholderWhenOff consults the file's
    // switch for this kind.
    const bool details = link_mode != LinkMode::PlaceholderWhenOff || kind_output(file, kind);
    out += "<a href=\"";
    if (details) {
        out += base;
        out += details_folder;
        out += '/';
        out += file.folder_name;
        out += '/';
        out += kind_facts(kind).folder;
        out += '/';
        append_object_page_file(out, node, kind);
    } else {
        out += placeholder_frameset_address(base);
    }
    out += "\"\n target=\"";
    append_xref_panel_name(out, &file);
    out += "\">\n";
    append_display_html(out, node, display_mode);
    out += "</a>";
}

std::string object_link(const ObjectNode* node, ObjectKind kind, LinkMode link_mode,
                        DisplayMode display_mode, std::string_view base) {
    std::string link;
    // The reserve only sizes the buffer ahead; the text is the same without it.
    link.reserve(160);
    append_object_link(link, node, kind, link_mode, display_mode, base);
    return link;
}

TextTriple anchor_link(const ObjectNode* node, ObjectKind kind, DisplayMode display_mode) {
    TextTriple t{std::string()};
    if (node == nullptr)
        return t;
    t.first = "\n<a href=\"#";
    // A node without a file gives an empty stem here, so the address is just "#".
    t.first += object_page_stem(node, kind);
    t.first += "\" target=\"_self\"  class=\"slink_internal\">\n";
    const TextTriple d = object_display_text(node, display_mode);
    t.first += d.first;
    // second and third take only the display text; only first carries the anchor markup.
    t.second += d.second;
    t.third += d.third;
    t.first += "</a>\n";
    return t;
}

// The placeholder page lies in the "html" folder under "Details". `base` climbs from the linking
// page to the report root, so one "../" less climbs to "Details": "../../html/..." from the detail
// panels and "../html/..." from the pages in "QuorvaneExtras".
std::string placeholder_frameset_address(std::string_view base) {
    std::string address;
    // Example: base "../../" loses one up_dir_string and gives "../" + html_folder + "/" + the
    // script placeholder. A base with no leading up_dir_string keeps itself and adds
    // details_folder + "/" before the html folder.
    if (base.starts_with(up_dir_string)) {
        address = base.substr(up_dir_string.size());
    } else {
        address = base;
        address += details_folder;
        address += "/";
    }
    address += html_folder;
    address += "/";
    // Object links of every kind use the script placeholder.
    address += kind_facts(ObjectKind::Script).placeholder_page;
    return address;
}

namespace {

// The end of an ID link, from the close of its address: the cross-reference frame, the ID in
// parentheses and the link's close.
void append_id_link_end(std::string& out, const ObjectNode& object) {
    out += "\"\n target=\"";
    // A null file appends no frame name, which leaves the target empty.
    append_xref_panel_name(out, object.file);
    out += "\">\n(";
    append_decimal(out, object.id);
    out += ")</a>\n";
}

} // namespace

std::string placeholder_id_cell(const ObjectNode& object, ObjectKind kind) {
    std::string cell;
    cell.reserve(128);
    cell += "<td>\n<a href=\"";
    cell += up_two_dirs_string;
    cell += html_folder;
    cell += '/';
    // Unlike object links, the cell uses the placeholder page of its own kind.
    cell += kind_facts(kind).placeholder_page;
    append_id_link_end(cell, object);
    cell += "</td>\n\n";
    return cell;
}

std::string details_id_link(const ObjectNode& object, ObjectKind kind) {
    std::string link;
    link.reserve(96);
    link += "<a href=\"";
    // The address is the bare page file, relative to the list page. The shared end already closes
    // with a line feed, and one more follows.
    append_object_page_file(link, &object, kind);
    append_id_link_end(link, object);
    link += '\n';
    return link;
}

std::string object_link_field(const ObjectNode* field, LinkMode link_mode, DisplayMode display_mode,
                              std::string_view base) {
    return object_link(field, ObjectKind::Field, link_mode, display_mode, base);
}
std::string object_link_relation(const ObjectNode* relation, LinkMode link_mode,
                                 DisplayMode display_mode, std::string_view base) {
    return object_link(relation, ObjectKind::Relation, link_mode, display_mode, base);
}
std::string object_link_script(const ObjectNode* script, LinkMode link_mode,
                               DisplayMode display_mode, std::string_view base) {
    return object_link(script, ObjectKind::Script, link_mode, display_mode, base);
}
std::string object_link_layout(const ObjectNode* layout, LinkMode link_mode,
                               DisplayMode display_mode, std::string_view base) {
    return object_link(layout, ObjectKind::Layout, link_mode, display_mode, base);
}

TextTriple anchor_link_field(const ObjectNode* field, DisplayMode display_mode) {
    return anchor_link(field, ObjectKind::Field, display_mode);
}
TextTriple anchor_link_script(const ObjectNode* script, DisplayMode display_mode) {
    return anchor_link(script, ObjectKind::Script, display_mode);
}

} // namespace qv

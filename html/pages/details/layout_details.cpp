/*
 * Writes a layout's frameset and its two panels. The cross-reference panel lists the scripts that
 * go to the layout and the fields, relationships and button scripts it uses. The details panel
 * opens a table with the name, ID and column heads, adds one row per field entry and closes the
 * table. The closing call then ends both panels with a rule and the page end.
 */
#include "html/pages/details/layout_details.h"

#include "diagnostics/progress.h"
#include "html/framework/detail_frame.h"
#include "html/framework/panel_snippets.h"
#include "html/framework/xref_entries.h"
#include "html/links/object_links.h"
#include "html/markup/page_markup.h"
#include "model/objects.h"
#include "settings/tables.h"

#include <ostream>
#include <sstream>

namespace qv {

namespace {

std::string label_row(const std::string& label, const std::string& value) {
    return "<tr valign=\"top\">\n<td class=\"label\">\n" + label + "</td>\n<td>\n" + value +
           "</td>\n</tr>\n";
}

// The ID as the details panel shows it: signed decimal, as a stream writes a 64-bit integer.
std::string id_text(const LayoutObject& layout) {
    std::ostringstream text;
    text << layout.id;
    return text.str();
}

// The object a uses-list value names.
constexpr auto used_object = [](const auto* used) -> const ObjectNode* { return used; };

// The cross-reference panel's lists: who goes to the layout, what it uses.
void write_layout_xref_lists(std::ostream& out, const LayoutObject& layout) {
    const XrefPage page{layout.file, &layout};
    const auto named = XrefEntryMode::named;
    out << section_header("Used By") << sub_header("Scripts");
    write_ref_set(out, layout.layout_script_users.get(), page);
    out << section_header("Uses") << sub_header("Fields");
    write_ref_list(out, layout.layout_fields.get(), page, named, used_object);
    out << sub_header("Relationships");
    write_ref_list(out, layout.layout_relations.get(), page, named, used_object);
    out << sub_header("Scripts (via Buttons)");
    write_ref_list(out, layout.layout_button_scripts.get(), page, named, used_object);
}

void write_layout_details_body(std::ostream& out, const LayoutObject& layout) {
    out << hr_string << layout_name_table(layout);
    // A layout without a field-row list gets only the head rows, and the table is still closed
    // below.
    if (layout.layout_field_rows)
        for (const LayoutFieldEntry& entry : *layout.layout_field_rows)
            out << layout_field_row(entry);
    out << table_close << '\n';
}

} // namespace

std::string layout_name_table(const LayoutObject& layout) {
    // The table is left open: write_layout_details_body adds the field rows after it and closes it
    // with table_close.
    return "<table>\n" + label_row("Layout Name", layout.display_name()) +
           label_row("ID", id_text(layout)) + "<tr>\n<td>\n&nbsp;</td>\n</tr>\n" +
           "<tr valign=\"top\">\n<td class=\"label\">\n[Relation]</td>\n<td class=\"label\">\n"
           "[Related File:] Field Name</td>\n</tr>\n\n";
}

std::string layout_field_row(const LayoutFieldEntry& entry) {
    // The relationship becomes a link only when it is known and has no stored text. Stored text
    // takes priority and is shown as written, and so is the text when the relationship is null.
    const bool relation_linked = entry.relation != nullptr && entry.relation_text.empty();
    const std::string relation_cell =
        relation_linked ? object_link_relation(entry.relation, LinkMode::PlaceholderWhenOff,
                                               DisplayMode::Name, detail_panel_link_base)
                        : entry.relation_text;
    // The field link adds its file's name only when the relation cell is a link; with stored
    // relation text, the name alone is shown. A field that is not known falls back to its stored
    // text.
    const std::string field_cell =
        entry.field != nullptr
            ? object_link_field(entry.field, LinkMode::PlaceholderWhenOff,
                                relation_linked ? DisplayMode::FileAndName : DisplayMode::Name,
                                detail_panel_link_base)
            : entry.field_text;
    return "<tr valign=\"top\">\n<td>\n" + relation_cell + "</td>\n<td>\n" + field_cell +
           "</td>\n</tr>\n";
}

void write_layout_details(LayoutObject* layout) {
    if (layout == nullptr)
        return;
    write_object_frameset(*layout);
    DetailPanels panels(*layout);
    write_layout_xref_lists(panels.xref(), *layout);
    write_layout_details_body(panels.details(), *layout);
    // Both panels end with a horizontal rule and the page end. The cross-reference panel's ending
    // starts with a line break after its last list.
    panels.close(std::string(hr_string) + html_page_end() + "\n",
                 "\n" + std::string(hr_string) + html_page_end() + "\n");
    progress_tick("layouts");
}

} // namespace qv

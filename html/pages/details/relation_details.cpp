#include "html/pages/details/relation_details.h"

#include "diagnostics/conversions.h"
#include "diagnostics/progress.h"
#include "html/framework/detail_frame.h"
#include "html/framework/field_rows.h"
#include "html/framework/panel_snippets.h"
#include "html/framework/xref_entries.h"
#include "html/links/object_links.h"
#include "html/markup/page_markup.h"
#include "model/objects.h"
#include "settings/tables.h"

#include <unordered_set>
#include <utility>
#include <vector>

namespace qv {

namespace {

// "<tr valign=\"top\">\n" + the label cell: the start of every row of the table.
std::string row_start(const char* label) {
    return std::string("<tr valign=\"top\">\n<td class=\"label\">\n") + label + "</td>\n<td>\n";
}

// A match field's cell: the link to its block below (its file's name first when `with_file`)
// and the link to its own pages; the stored text when the field is not known.
std::string match_field_cell(const FieldObject* field, bool with_file, const std::string& text) {
    if (field == nullptr)
        return text;
    return anchor_link_field(field, with_file ? DisplayMode::FileAndName : DisplayMode::Name)
               .first +
           object_link_field(field, LinkMode::PlaceholderWhenOff, DisplayMode::Id,
                             std::string(up_three_dirs_string));
}

void write_xref_sections(std::ostream& out, const RelationObject& relation) {
    const XrefPage page{relation.master_file(), &relation};
    out << section_header("Used By") << sub_header("Scripts");
    write_ref_set(out, relation.relation_script_users.get(), page);
    out << sub_header("Fields");
    write_ref_set(out, relation.relation_field_users.get(), page);
    out << sub_header("Layouts");
    write_ref_set(out, relation.relation_layout_users.get(), page);
}

// A calculated match field's formula links (on this page) to the fields its calculation uses, and
// their formulas to theirs: each of them gets its block once, after the match fields, so that no
// such link is left without its anchor. `shown` holds the blocks already written.
void write_used_field_blocks(std::ostream& out, const FmpFile* page_file,
                             std::vector<const FieldObject*> shown) {
    std::unordered_set<const FieldObject*> written(shown.begin(), shown.end());
    bool headed = false;
    for (std::size_t next = 0; next < shown.size(); ++next) {
        const FieldObject* field = shown[next]; // taken before `shown` grows
        if (!field->field_calc_fields)
            continue;
        for (const FieldObject* used : *field->field_calc_fields) {
            if (used == nullptr || !written.insert(used).second)
                continue;
            if (!headed)
                out << section_header("Fields Used by the Match Fields");
            headed = true;
            out << field_block_for_file(page_file, *used);
            shown.push_back(used);
        }
    }
}

void write_match_field_blocks(std::ostream& out, const RelationObject& relation) {
    const FieldObject* parent = relation.parent_match_field;
    const FieldObject* related = relation.related_match_field;
    std::vector<const FieldObject*> shown;
    if (parent != nullptr) {
        out << section_header("Master File - Match Field") << field_block(*parent, *parent);
        shown.push_back(parent);
    }
    const FmpFile* page_file = parent != nullptr ? parent->file : relation.master_file();
    if (related != nullptr) {
        out << section_header("Related File - Match Field")
            << field_block_for_file(page_file, *related);
        shown.push_back(related);
    }
    write_used_field_blocks(out, page_file, std::move(shown));
}

} // namespace

std::string relation_name_table(const RelationObject& relation) {
    std::string table = "<table>\n";
    table += row_start("Relation Name:") + relation.display_name() + "</td>\n</tr>\n";
    table += row_start("ID:") + "(" + int64_to_string(relation.id) + ")</td>\n</tr>\n";
    table += row_start("Match Field:") +
             match_field_cell(relation.parent_match_field, false, relation.parent_match_html) +
             "</td>\n</tr>\n";
    table += row_start("Related File:Field:") +
             match_field_cell(relation.related_match_field, true, relation.related_match_html);
    table += relation.body_rows;
    table += "</td>\n</tr>\n</table>\n";
    return table;
}

void write_relation_details(RelationObject* relation) {
    if (relation == nullptr)
        return;
    write_object_frameset(*relation);
    DetailPanels panels(*relation);
    write_xref_sections(panels.xref(), *relation);
    panels.details() << "<hr/>" << relation_name_table(*relation) << "<hr/>";
    write_match_field_blocks(panels.details(), *relation);
    panels.close(html_page_end() + "\n", "\n<hr/>" + html_page_end() + "\n");
    progress_tick("relationships");
}

} // namespace qv

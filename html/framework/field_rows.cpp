/*
 * Builds the HTML pieces that show fields: a list row with the field's counts, a name-and-ID
 * table, and a block that adds an anchor and the formula. The *_for_file forms take the page's
 * file directly. The plain forms take it from a page field and return an empty string when either
 * field is null. Each piece is returned as a string, or appended to one, for the caller to write.
 */
#include "html/framework/field_rows.h"

#include "diagnostics/conversions.h"
#include "html/framework/xref_entries.h"
#include "html/links/object_links.h"
#include "html/links/page_names.h"
#include "model/fmp_file.h"
#include "model/objects.h"
#include "settings/tables.h"

namespace qv {

namespace {

std::string count_cell(int count) {
    return "<td>\n" + int_to_string(count) + "</td>\n";
}

} // namespace

std::string block_anchor(const std::string& stem) {
    std::string anchor;
    append_block_anchor(anchor, stem);
    return anchor;
}

void append_block_anchor(std::string& out, std::string_view stem) {
    // A closed anchor: a browser would keep an unclosed one open over the rest of the page.
    out += "<a name=\"";
    out += stem;
    out += "\"></a>\n";
}

std::string field_details_link(const FieldObject& field) {
    return details_id_link(field, ObjectKind::Field);
}

std::string field_list_row(const FieldObject& field) {
    std::string row = "<tr class=\"scriptlist\"  valign=\"top\">\n\n<td class=\"scriptErrNum\">";
    // The first cell holds a bullet only when the field carries the SCR_ERR flag, and stays empty
    // otherwise.
    if (field.ew_flag(SCR_ERR))
        row += "&bull;";
    row += "</td>\n";
    row += count_cell(field.used_by_count);
    row += count_cell(field.uses_count);
    row += count_cell(field.set_by_count);
    row += "<td>\n&nbsp;" + field.type_code + "</td>\n";
    // The ID links to the field's details page only when the field's file has field output.
    // Otherwise, and when the field has no file, placeholder_id_cell fills the cell.
    if (field.file != nullptr && field.file->field_output) {
        row += "<td>\n" + field_details_link(field) + "</td>\n";
    } else {
        row += placeholder_id_cell(field, ObjectKind::Field);
    }
    row += "<td>\n" + field.display_name() + "</td>\n</tr>\n";
    return row;
}

std::string field_name_table(const FieldObject* page, const FieldObject* shown) {
    if (page == nullptr || shown == nullptr)
        return {};
    return field_name_table_for_file(page->file, shown);
}

std::string field_name_table_for_file(const FmpFile* page_file, const FieldObject* shown) {
    if (shown == nullptr)
        return {};
    std::string table;
    table.reserve(512 + shown->body_rows.size());
    table += "<table>\n<tr valign=\"top\">\n<td class=\"label\">\nField Name:</td>\n<td>\n";
    append_file_prefix(table, page_file, *shown);
    table += shown->display_name();
    table += "</td>\n</tr>\n<tr valign=\"top\">\n<td class=\"label\">\nID:</td>\n<td>\n";
    append_object_link(table, shown, ObjectKind::Field, LinkMode::PlaceholderWhenOff,
                       DisplayMode::Id, detail_panel_link_base);
    // body_rows is placed inside the ID cell, after the link and before the cell is closed.
    table += shown->body_rows;
    table += "</td>\n</tr>\n</table>\n";
    return table;
}

std::string field_block(const FieldObject& page, const FieldObject& shown) {
    return field_block_for_file(page.file, shown);
}

std::string field_block_for_file(const FmpFile* page_file, const FieldObject& shown) {
    std::string block;
    // The anchor comes first, so a link to the field's stem lands at the top of its block.
    append_block_anchor(block, object_page_stem_field(&shown));
    block += field_name_table_for_file(page_file, &shown);
    block += "<blockquote  class=\"scriptline1\">\n";
    // Only a calculation field shows "= " and its formula. For any other field the blockquote
    // stays empty.
    if (shown.is_calculation) {
        block += "= ";
        block += shown.formula_display_text;
    }
    block += "</blockquote>\n<hr/>\n";
    return block;
}

} // namespace qv

/*
 * Writes a file's relationship list pages. Rows are gathered from the relationship tree, capped at
 * the file's relationship count, then sorted and written once per page in writing_order by the
 * shared sorted-page writer. Relationships have their own ordering test: a single used-by total
 * stands in for the separate counts, and key 10 orders by related file. A row shows the related
 * file's name, or the stored text in a missing-file span.
 */
#include "html/pages/lists/relation_list.h"

#include "diagnostics/conversions.h"
#include "diagnostics/reporter.h"
#include "diagnostics/text_utilities.h"
#include "html/links/object_links.h"
#include "html/markup/snippets.h"
#include "html/pages/lists/sorted_list_pages.h"
#include "model/fmp_file.h"
#include "model/objects.h"
#include "settings/categories.h"
#include "xml/entities.h"

#include <array>

namespace qv {

namespace {

// The order the pages are written in. Each page's sort key is looked up in relation_list_table by
// its suffix.
constexpr std::array<std::string_view, 6> writing_order = {
    "_Relations_ID.html",  "_Relations_Custom.html", "_Relations_Name.html",
    "_Relations_Err.html", "_Relations_UsedBy.html", "_Relations_RFile.html",
};

bool error_flag(const RelationObject& relation) {
    return relation.ew_flag(SCR_ERR);
}

// The file's relationships in name order, as many as its relationship count holds; each one
// beyond it is reported (735) and left out.
std::vector<const RelationObject*> collect_relations(const FmpFile& file) {
    // kept is captured by reference, so the count carries across the whole walk. For example, with
    // a relationship count of 3 and four relationships in the tree, the first three in walk order
    // are kept and the fourth is reported.
    int kept = 0;
    return collect_list_rows(file.relation_tree, [&](const RelationObject& relation) {
        if (kept < file.relation_count) {
            ++kept;
            return true;
        }
        // The message carries the count, the file name with entities decoded, and the name of the
        // relationship left out.
        report_err_warn(735, int_to_string(file.relation_count),
                        unescape_entities(file.name, EntitySet::all), relation.name);
        return false;
    });
}

} // namespace

bool relation_list_out_of_order(const RelationObject& a, const RelationObject& b, int key) {
    switch (key) {
    case 0:
        return a.custom_order > b.custom_order;
    case 1:
        // When the flags differ, the flagged relationship goes first, so the pair is out of order
        // exactly when b is the flagged one. Equal flags fall through to name order.
        if (error_flag(a) != error_flag(b))
            return error_flag(b);
        break;
    case 2:
        return counts_out_of_order(a.used_by_total, b.used_by_total, a, b);
    case 5:
        return a.id > b.id;
    case 10:
        // When both relationships have a related file, the names are compared case-blind, and b
        // goes first when its name sorts lower; equal names fall to name order. When only one
        // lacks a related file, the pair is out of order when a is the one without, which puts
        // relationships without a related file last. When neither has one, name order decides.
        if (a.related_file != nullptr && b.related_file != nullptr) {
            const int order = compare_nocase(b.related_file->name, a.related_file->name);
            if (order != 0)
                return order < 0;
        } else if (a.related_file != nullptr || b.related_file != nullptr) {
            return a.related_file == nullptr;
        }
        break;
    default:
        break;
    }
    return names_out_of_order(a, b);
}

std::string relation_details_link(const RelationObject& relation) {
    return details_id_link(relation, ObjectKind::Relation);
}

std::string relation_list_row(const RelationObject& relation) {
    // The ID link is chosen by the master file, not by a file field of the relationship. A null
    // master, or one without relationship output, gets the placeholder cell.
    const FmpFile* master = relation.master_file();
    std::string row = "<tr class=\"scriptlist\"  valign=\"top\">\n\n<td class=\"scriptErrNum\">";
    if (error_flag(relation))
        row += "&bull;";
    row += "</td>\n<td>\n";
    row += int_to_string(relation.used_by_total);
    row += "</td>\n";
    if (master != nullptr && master->relation_output)
        row += "<td>\n" + relation_details_link(relation) + "</td>\n";
    else
        row += placeholder_id_cell(relation, ObjectKind::Relation);
    row += "<td>\n";
    row += relation.display_name();
    row += "</td>\n<td>\n";
    // A missing related file shows the stored related-file text inside the FILE_MISSG span.
    if (relation.related_file != nullptr)
        row += relation.related_file->display_name;
    else
        row += ew_span(relation.related_file_text, FILE_MISSG, true);
    row += "</td>\n</tr>\n";
    return row;
}

void write_relation_lists(FmpFile& file) {
    // Tested on relation_count rather than the tree: the same count that caps collect_relations.
    if (file.relation_count < 1) {
        write_empty_list_page(file, relation_list_table);
        return;
    }
    std::vector<const RelationObject*> rows = collect_relations(file);
    write_sorted_list_pages<RelationObject>(file, relation_list_table, writing_order, rows,
                                            relation_list_out_of_order, relation_list_row);
}

} // namespace qv

/*
 * Holds the four kinds' list-table descriptions as constant data. Each SortColumn array gives a
 * kind's column heads in display order, and each ListTable bundles it with the kind's word, kind
 * index, list pages, column groups, custom-row span and empty-file notice. list_table_of picks a
 * table by kind index; custom_list_suffix and find_list_page read its pages.
 */
#include "html/framework/list_tables.h"

#include "settings/tables.h"

#include <array>
#include <optional>

namespace qv {

namespace {

// Alignment attributes begin with a blank so they can follow another attribute directly, as
// sort_header_cell places them after the class or the link opening.
constexpr std::string_view center = " align=\"center\"";
constexpr std::string_view right = " align=\"right\"";
constexpr std::string_view left = " align=\"left\"";
constexpr std::string_view used_by = "Used<br/>By";
constexpr std::string_view id_label = "ID&nbsp;";
constexpr std::string_view name_label = "&nbsp;Name";

// A head whose suffix equals the page being written is highlighted instead of linked, so each
// suffix must be unique within its kind's columns.
constexpr std::array<SortColumn, 6> script_columns = {{
    {"Err", center, "_Scripts_Err.html"},
    {used_by, right, "_Scripts_UsedBy.html"},
    {"Uses", right, "_Scripts_Uses.html"},
    {"Sets", right, "_Scripts_Sets.html"},
    {id_label, right, "_Scripts_ID.html"},
    {name_label, left, "_Scripts_Name.html"},
}};

constexpr std::array<SortColumn, 7> field_columns = {{
    {"Err", center, "_Fields_Err.html"},
    {used_by, right, "_Fields_UsedBy.html"},
    {"Uses", right, "_Fields_Uses.html"},
    {"SetBy", right, "_Fields_SetBy.html"},
    {"Type", left, "_Fields_Type.html"},
    {id_label, right, "_Fields_ID.html"},
    {name_label, left, "_Fields_Name.html"},
}};

constexpr std::array<SortColumn, 5> relation_columns = {{
    {"Err", center, "_Relations_Err.html"},
    {used_by, right, "_Relations_UsedBy.html"},
    {id_label, right, "_Relations_ID.html"},
    {name_label, left, "_Relations_Name.html"},
    {"Related<br/>File", left, "_Relations_RFile.html"},
}};

constexpr std::array<SortColumn, 5> layout_columns = {{
    {"Err", center, "_Layouts_Err.html"},
    {used_by, right, "_Layouts_UsedBy.html"},
    {"Uses", right, "_Layouts_Uses.html"},
    {id_label, right, "_Layouts_ID.html"},
    {name_label, left, "_Layouts_Name.html"},
}};

} // namespace

// The column groups give width 10 to Err and the four right-aligned columns and leave the rest to
// the name column; "6" becomes the COLSPAN of the custom-order row.
const ListTable script_list_table = {
    kind_facts(ObjectKind::Script).word,
    kind_index_of(ObjectKind::Script),
    kind_facts(ObjectKind::Script).list_pages,
    script_columns,
    "<colgroup span = \"1\" width=\"10\" align=\"center\">\n"
    "<colgroup span = \"4\" width=\"10\" align=\"right\">\n"
    "<colgroup width=\"*\" align=\"left\">\n",
    "6",
    "\nNo Script input was processed for this file. \n"
    "Refer to the Quorvane Log for further information.\n",
};

const ListTable field_list_table = {
    kind_facts(ObjectKind::Field).word,
    kind_index_of(ObjectKind::Field),
    kind_facts(ObjectKind::Field).list_pages,
    field_columns,
    "<colgroup span = \"1\" width=\"10\" align=\"center\">\n"
    "<colgroup span = \"4\" width=\"10\" align=\"right\">\n"
    "<colgroup span = \"1\" width=\"10\" align=\"left\">\n"
    "<colgroup width=\"*\" align=\"left\">\n",
    "8",
    "\nNo Field Definition input was processed for this file. \n"
    "Refer to the Quorvane Log for further information.\n",
};

// The last column group spans Name and Related File, both left-aligned.
const ListTable relation_list_table = {
    kind_facts(ObjectKind::Relation).word,
    kind_index_of(ObjectKind::Relation),
    kind_facts(ObjectKind::Relation).list_pages,
    relation_columns,
    "<colgroup span = \"1\" width=\"10\" align=\"center\">\n"
    "<colgroup span = \"2\" width=\"10\" align=\"right\">\n"
    "<colgroup span = \"2\" width=\"*,*\" align=\"left\">\n",
    "5",
    "\nNo Relationships were processed for this file. \n",
};

const ListTable layout_list_table = {
    kind_facts(ObjectKind::Layout).word,
    kind_index_of(ObjectKind::Layout),
    kind_facts(ObjectKind::Layout).list_pages,
    layout_columns,
    "<colgroup span = \"1\" width=\"10\" align=\"center\">\n"
    "<colgroup span = \"3\" width=\"10\" align=\"right\">\n"
    "<colgroup width=\"*\" align=\"left\">\n",
    "5",
    "\nNo Layouts were processed for this file.",
};

// An index that names no kind gives null; each of the four kinds gives its table, Layout through
// the final return after the switch.
const ListTable* list_table_of(int kind_index) {
    const std::optional<ObjectKind> kind = kind_of_index(kind_index);
    if (!kind)
        return nullptr;
    switch (*kind) {
    case ObjectKind::Script:
        return &script_list_table;
    case ObjectKind::Field:
        return &field_list_table;
    case ObjectKind::Relation:
        return &relation_list_table;
    case ObjectKind::Layout:
        break;
    }
    return &layout_list_table;
}

std::string_view custom_list_suffix(int kind_index) {
    const ListTable* table = list_table_of(kind_index);
    // An unknown index falls back to "_Unknown.html" rather than null, so callers always get a
    // suffix to build a page name from.
    return table != nullptr ? table->pages[0].suffix : std::string_view("_Unknown.html");
}

const ListPage* find_list_page(const ListTable& table, std::string_view suffix) {
    // Linear search over the kind's list pages: the first page with an equal suffix wins, and no
    // match gives null.
    for (const ListPage& page : table.pages)
        if (page.suffix == suffix)
            return &page;
    return nullptr;
}

} // namespace qv

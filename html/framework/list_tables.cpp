#include "html/framework/list_tables.h"

#include "settings/tables.h"

#include <array>

namespace qv {

namespace {

constexpr std::string_view center = " align=\"center\"";
constexpr std::string_view right = " align=\"right\"";
constexpr std::string_view left = " align=\"left\"";
constexpr std::string_view used_by = "Used<br/>By";
constexpr std::string_view id_label = "ID&nbsp;";
constexpr std::string_view name_label = "&nbsp;Name";

constexpr std::array<ListPage, 7> script_pages = {{
    {"_Scripts_Custom.html", 0},
    {"_Scripts_Err.html", 1},
    {"_Scripts_UsedBy.html", 2},
    {"_Scripts_Uses.html", 3},
    {"_Scripts_Sets.html", 4},
    {"_Scripts_ID.html", 5},
    {"_Scripts_Name.html", 6},
}};
constexpr std::array<SortColumn, 6> script_columns = {{
    {"Err", center, "_Scripts_Err.html"},
    {used_by, right, "_Scripts_UsedBy.html"},
    {"Uses", right, "_Scripts_Uses.html"},
    {"Sets", right, "_Scripts_Sets.html"},
    {id_label, right, "_Scripts_ID.html"},
    {name_label, left, "_Scripts_Name.html"},
}};

constexpr std::array<ListPage, 9> field_pages = {{
    {"_Fields_Custom.html", 0},
    {"_Fields_Err.html", 1},
    {"_Fields_UsedBy.html", 2},
    {"_Fields_Uses.html", 3},
    {"_Fields_GTL.html", 7},
    {"_Fields_SetBy.html", 8},
    {"_Fields_Type.html", 9},
    {"_Fields_ID.html", 5},
    {"_Fields_Name.html", 6},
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

constexpr std::array<ListPage, 6> relation_pages = {{
    {"_Relations_Custom.html", 0},
    {"_Relations_Err.html", 1},
    {"_Relations_UsedBy.html", 2},
    {"_Relations_ID.html", 5},
    {"_Relations_Name.html", 6},
    {"_Relations_RFile.html", 10},
}};
constexpr std::array<SortColumn, 5> relation_columns = {{
    {"Err", center, "_Relations_Err.html"},
    {used_by, right, "_Relations_UsedBy.html"},
    {id_label, right, "_Relations_ID.html"},
    {name_label, left, "_Relations_Name.html"},
    {"Related<br/>File", left, "_Relations_RFile.html"},
}};

constexpr std::array<ListPage, 6> layout_pages = {{
    {"_Layouts_Custom.html", 0},
    {"_Layouts_Err.html", 1},
    {"_Layouts_UsedBy.html", 2},
    {"_Layouts_Uses.html", 3},
    {"_Layouts_ID.html", 5},
    {"_Layouts_Name.html", 6},
}};
constexpr std::array<SortColumn, 5> layout_columns = {{
    {"Err", center, "_Layouts_Err.html"},
    {used_by, right, "_Layouts_UsedBy.html"},
    {"Uses", right, "_Layouts_Uses.html"},
    {id_label, right, "_Layouts_ID.html"},
    {name_label, left, "_Layouts_Name.html"},
}};

} // namespace

const ListTable script_list_table = {
    "Script",
    SCRIPT_KIND,
    script_pages,
    script_columns,
    "<colgroup span = \"1\" width=\"10\" align=\"center\">\n"
    "<colgroup span = \"4\" width=\"10\" align=\"right\">\n"
    "<colgroup width=\"*\" align=\"left\">\n",
    "6",
    "\nNo Script input was processed for this file. \n"
    "Refer to the Quorvane Log for further information.\n",
};

const ListTable field_list_table = {
    "Field",
    FIELD_KIND,
    field_pages,
    field_columns,
    "<colgroup span = \"1\" width=\"10\" align=\"center\">\n"
    "<colgroup span = \"4\" width=\"10\" align=\"right\">\n"
    "<colgroup span = \"1\" width=\"10\" align=\"left\">\n"
    "<colgroup width=\"*\" align=\"left\">\n",
    "8",
    "\nNo Field Definition input was processed for this file. \n"
    "Refer to the Quorvane Log for further information.\n",
};

const ListTable relation_list_table = {
    "Relation",
    RELATION_KIND,
    relation_pages,
    relation_columns,
    "<colgroup span = \"1\" width=\"10\" align=\"center\">\n"
    "<colgroup span = \"2\" width=\"10\" align=\"right\">\n"
    "<colgroup span = \"2\" width=\"*,*\" align=\"left\">\n",
    "5",
    "\nNo Relationships were processed for this file. \n",
};

const ListTable layout_list_table = {
    "Layout",
    LAYOUT_KIND,
    layout_pages,
    layout_columns,
    "<colgroup span = \"1\" width=\"10\" align=\"center\">\n"
    "<colgroup span = \"3\" width=\"10\" align=\"right\">\n"
    "<colgroup width=\"*\" align=\"left\">\n",
    "5",
    "\nNo Layouts were processed for this file.",
};

const ListTable* list_table_of(int kind_index) {
    switch (kind_index) {
    case RELATION_KIND:
        return &relation_list_table;
    case FIELD_KIND:
        return &field_list_table;
    case SCRIPT_KIND:
        return &script_list_table;
    case LAYOUT_KIND:
        return &layout_list_table;
    default:
        return nullptr;
    }
}

std::string_view custom_list_suffix(int kind_index) {
    const ListTable* table = list_table_of(kind_index);
    return table != nullptr ? table->pages[0].suffix : std::string_view("_Unknown.html");
}

const ListPage* find_list_page(const ListTable& table, std::string_view suffix) {
    for (const ListPage& page : table.pages)
        if (page.suffix == suffix)
            return &page;
    return nullptr;
}

} // namespace qv

/*
 * Builds the pieces of an object-list page and writes whole pages. write_object_list_page opens
 * the kind's list page on the shared list_page_stream, writes object_list_page_head (title, base
 * target, style sheets and the navigation block from object_nav_menu and object_nav_cell), hands
 * the stream to the caller's body writer, and ends with object_list_page_tail. list_table_head
 * joins custom_sort_header_row and sort_header_cell, which share sort_link_open, so every sort
 * link targets the same object-list frame the frameset page names.
 */
#include "html/framework/list_frame.h"

#include "diagnostics/conversions.h"
#include "diagnostics/output_guards.h"
#include "html/framework/list_tables.h"
#include "html/framework/page_streams.h"
#include "html/markup/page_markup.h"
#include "model/fmp_file.h"
#include "model/kind_trees.h"
#include "model/report_tree.h"
#include "settings/tables.h"

#include <optional>

namespace qv {

namespace {

/// The file's detail-output flag of the kind with this kind index; off for an index of no kind.
bool kind_output_on(const FmpFile& file, int kind_index) {
    // An index with no kind counts as output off.
    const std::optional<ObjectKind> kind = kind_of_index(kind_index);
    return kind && kind_output(file, *kind);
}

// "./f<n><suffix>\" target=\"f<n>_ObjectList\"\n class=\"listheader\"\n": the part of a sort
// link that both header forms share.
std::string sort_link_open(int file_number, std::string_view page_suffix) {
    const std::string n = int_to_string(file_number);
    std::string text = "<a href=\"./f";
    text += n;
    text += page_suffix;
    text += "\" target=\"f";
    text += n;
    text += object_list_frame_end;
    text += "\"\n class=\"";
    text += listheader_class;
    text += "\"\n";
    return text;
}

} // namespace

std::string object_nav_cell(int selected_kind, const FmpFile& file, int cell_kind,
                            std::string_view kind_word) {
    std::string shown(kind_word);
    // Parentheses mark a kind whose detail pages are not written for this file: "Field" becomes
    // "(Field)". The cell still links to that kind's frameset page.
    if (!kind_output_on(file, cell_kind))
        shown = "(" + shown + ")";
    std::string cell = "<td class=\"";
    // The cell of the kind being listed is plain highlighted text; every other cell is a link.
    if (cell_kind == selected_kind) {
        cell += object_nav_selected_class;
        cell += "\">\n\n";
        cell += shown;
        cell += "</td>\n\n";
        return cell;
    }
    cell += object_nav_class;
    cell += "\">\n\n<a href=\"../f";
    cell += int_to_string(file.file_number);
    cell += "_Main";
    cell += kind_word;
    cell += ".html\"  class=\"";
    cell += object_nav_class;
    // Target "_parent" swaps out the whole frameset, so the other kind's frameset page replaces
    // both frames.
    cell += "\"\n target=\"_parent\">\n\n";
    cell += shown;
    cell += "</a>\n</td>\n\n";
    return cell;
}

std::string object_nav_menu(int selected_kind, const FmpFile& file) {
    std::string menu = "<p class=\"Menu\">\n<a href=\"";
    menu += detail_panel_link_base;
    menu += "Details/html/";
    menu += dashboard_structure_page;
    menu += "\"\n target=\"";
    menu += dashboard_frame;
    menu += "\"  class=\"Menu\">\nStructure</a>\n</p>\n\n<table>\n<tr>\n<td class=\"";
    menu += object_nav_file_class;
    menu += "\" COLSPAN=\"4\">\n\n";
    menu += file.display_name;
    menu += "</td>\n</tr>\n\n<tr>\n";
    // The loop index is passed as the cell's kind index, so kind_names must be in kind-index order
    // for the selected cell and the output flags to match their words.
    for (int kind = 0; kind < static_cast<int>(kind_names.size()); ++kind)
        menu += object_nav_cell(selected_kind, file, kind, kind_names[kind]);
    menu += "</tr>\n</table>\n\n";
    return menu;
}

std::string object_list_page_head(const FmpFile& file, std::string_view kind_word, int kind_index) {
    std::string head = "<html>\n<head>\n<title>\n";
    head += kind_word;
    head += " List: ";
    head += file.display_name;
    head += "</title>\n<base target=\"f";
    head += int_to_string(file.file_number);
    head += "_Details\">\n\n";
    // Three style sheets, in this order, all from Details/html reached through
    // detail_panel_link_base.
    for (std::string_view sheet : {core_css, objectlist_css, script_detail_css}) {
        head += stylesheet_link_open;
        head += detail_panel_link_base;
        head += "Details/html/";
        head += sheet;
        head += "\">\n\n";
    }
    head += "</head>\n<body>\n";
    head += object_nav_menu(kind_index, file);
    head += "\n<hr/>\n\n\n";
    return head;
}

std::string object_list_page_tail(bool table_opened) {
    // Only a body that opened a table gets "</table>"; a page holding just a message goes straight
    // to the rule.
    std::string tail = table_opened ? std::string(table_close) : std::string();
    tail += hr_string;
    tail += html_page_end();
    tail += "\n";
    return tail;
}

std::string custom_sort_header_row(int file_number, std::string_view page_suffix, bool selected,
                                   std::string_view column_span) {
    std::string row = "<tr>\n<td class=\"";
    row += selected ? listheader_selected_class : listheader_class;
    row += "\" COLSPAN=\"";
    row += column_span;
    row += "\">\n";
    if (selected) {
        row += "CUSTOM SORT ORDER</td>\n</tr>\n\n";
        return row;
    }
    row += sort_link_open(file_number, page_suffix);
    row += " align=\"center\">\nCUSTOM SORT ORDER</a>\n</td>\n</tr>\n\n";
    return row;
}

std::string sort_header_cell(int file_number, std::string_view page_suffix, std::string_view label,
                             std::string_view alignment, bool selected) {
    std::string cell = "<td class=\"";
    // The selected head is plain highlighted text; the others are links, and the alignment
    // attribute lands inside the <a> tag right after the shared link opening.
    if (selected) {
        cell += listheader_selected_class;
        cell += "\"\n";
        cell += alignment;
        cell += ">\n";
        cell += label;
        cell += "</td>\n\n";
        return cell;
    }
    cell += listheader_class;
    cell += "\">\n";
    cell += sort_link_open(file_number, page_suffix);
    cell += alignment;
    cell += ">\n";
    cell += label;
    cell += "</a>\n</td>\n\n";
    return cell;
}

std::string list_table_head(int file_number, const ListTable& table, std::string_view page_suffix) {
    std::string head = "<table class=\"";
    head += scriptlist_class;
    head += "\">\n";
    head += table.column_groups;
    head += "\n<tr class=\"";
    head += scriptlist_class;
    head += "\"\n valign=\"bottom\">\n\n";
    // Entry 0 of the table's pages is the custom-order page. The head whose suffix equals
    // page_suffix is highlighted: writing "_Fields_Name.html" highlights only the Name head and
    // leaves the custom row a link.
    const std::string_view custom = table.pages[0].suffix;
    head += custom_sort_header_row(file_number, custom, page_suffix == custom, table.custom_span);
    for (const SortColumn& column : table.columns)
        head += sort_header_cell(file_number, column.suffix, column.label, column.alignment,
                                 page_suffix == column.suffix);
    head += "</tr>\n\n";
    return head;
}

OutputPath list_page_output(const FmpFile& file, ObjectKind kind, std::string_view page_suffix) {
    std::string name = "f" + int_to_string(file.file_number);
    name += page_suffix;
    return kind_output(file, kind, name);
}

void write_object_list_page(const FmpFile& file, const ListTable& table,
                            std::string_view page_suffix,
                            const std::function<bool(std::ostream&)>& write_body) {
    // The kind looked up from the table's kind index is dereferenced unchecked, so that index must
    // name a kind; the four tables in list_tables.cpp take it from kind_index_of.
    const OutputPath output = list_page_output(file, *kind_of_index(table.kind_index), page_suffix);
    OutputFile& out = list_page_stream;
    open_output_or_die(out, output);
    out << object_list_page_head(file, table.kind_word, table.kind_index);
    const bool table_opened = write_body(out);
    out << object_list_page_tail(table_opened);
    close_output_or_die(out, output.path);
}

} // namespace qv

#pragma once
/// \file
/// The frame of every object-list page: the page head (title, base target, style sheets, the
/// navigation block with its four kind cells), the table head (column groups, the "CUSTOM SORT
/// ORDER" row and one sort header per column) and the page tail.
///
/// Builders return their text by value and write nothing. `write_object_list_page` writes one
/// whole page on `list_page_stream`: it opens the page (a failure ends the run), writes the head,
/// lets the caller write the body, writes the tail and closes the page. The tail closes the table
/// only when the body opened one: a page that only holds a message gets no stray "</table>".

#include "diagnostics/report_folders.h"
#include "model/object_kind.h"

#include <functional>
#include <ostream>
#include <string>
#include <string_view>

namespace qv {

struct FmpFile;
struct ListTable;

/// One kind cell of the navigation block: the selected cell when `cell_kind == selected_kind`,
/// otherwise a link to the file's frameset page of that kind ("../f<n>_Main<Word>.html", target
/// "_parent"). The shown word is in parentheses when the file's output flag of that kind is off.
std::string object_nav_cell(int selected_kind, const FmpFile& file, int cell_kind,
                            std::string_view kind_word);
/// The navigation block: the "Structure" link to the dashboard and the file's kind cells.
std::string object_nav_menu(int selected_kind, const FmpFile& file);

/// Everything above the table: "<html>" to the navigation block and "<hr/>" with three line ends.
std::string object_list_page_head(const FmpFile& file, std::string_view kind_word, int kind_index);
/// "</table>\n" (only when `table_opened`), "<hr/>", the page end and a line end.
std::string object_list_page_tail(bool table_opened);

/// The full-width "CUSTOM SORT ORDER" row: highlighted when `selected`, else a link to the
/// custom-order page in the file's object-list frame.
std::string custom_sort_header_row(int file_number, std::string_view page_suffix, bool selected,
                                   std::string_view column_span);
/// One column head: highlighted when `selected`, else a link to the page sorted by the column.
std::string sort_header_cell(int file_number, std::string_view page_suffix, std::string_view label,
                             std::string_view alignment, bool selected);

/// The table head of a kind's list page whose suffix is `page_suffix`: the table start, the kind's
/// column groups, the head row with the custom-order row and the column heads; the head whose page
/// is the page being written is the selected one. The table stays open.
std::string list_table_head(int file_number, const ListTable& table, std::string_view page_suffix);

/// "f<n><suffix>" in the kind's folder of the file's folder ("Details/File_<n>/<Kind>/").
OutputPath list_page_output(const FmpFile& file, ObjectKind kind, std::string_view page_suffix);

/// Writes one list page of `file` on `list_page_stream`: head, then `write_body` (which returns
/// true when it opened a table), then tail. Open and close failures end the run.
void write_object_list_page(const FmpFile& file, const ListTable& table,
                            std::string_view page_suffix,
                            const std::function<bool(std::ostream&)>& write_body);

} // namespace qv

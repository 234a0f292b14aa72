#pragma once
/// \file
/// A field wherever a page shows one: its row on the field list pages (error bullet, used-by, uses
/// and set-by counts, type, ID link, display name), the link from that row's ID to the field's
/// frameset page, and its definition block on the field and relationship details panels (an
/// anchor named by the field's page stem, a table with its name and ID link and its definition
/// rows, and the formula of a calculation field).
///
/// Builders return their text; `write_field_block` appends to the stream it is given. Texts from
/// the model (display names, type texts, definition rows, formulas) are HTML already and go in
/// unchanged.

#include <ostream>
#include <string>
#include <string_view>

namespace qv {

struct FieldObject;
struct FmpFile;

/// "<a href=\"f<n>_F<k>.html\"\n target=\"f<n>_Detl_Xref_Panel\">\n(<ID>)</a>\n\n".
std::string field_details_link(const FieldObject& field);
/// The field's row of a field list table; its ID cell links to the field's frameset page, or to
/// "DummyFieldFrameset.html" when its file's field pages are not written.
std::string field_list_row(const FieldObject& field);
/// The name table of `shown`'s block; the name carries its file's name when `shown` lies in
/// another file than `page`. Empty when either is null.
std::string field_name_table(const FieldObject* page, const FieldObject* shown);
/// The same, with the name carrying its file's name when `shown` lies in another file than
/// `page_file` (a page whose own object is no field, such as a relationship's).
std::string field_name_table_for_file(const FmpFile* page_file, const FieldObject* shown);
/// The whole block: anchor, name table, the formula in a quoted block, a rule.
std::string field_block(const FieldObject& page, const FieldObject& shown);
std::string field_block_for_file(const FmpFile* page_file, const FieldObject& shown);
inline void write_field_block(std::ostream& out, const FieldObject& page,
                              const FieldObject& shown) {
    out << field_block(page, shown);
}

/// "<a name=\"<stem>\"></a>\n": the anchor that internal links to a block or heading land on.
std::string block_anchor(const std::string& stem);
/// The same appended to `out`.
void append_block_anchor(std::string& out, std::string_view stem);

} // namespace qv

// Pass-1 element readers: definition rows of field and relationship bodies, and field type codes.

#include "containers/text_triple.h"
#include "model/objects.h"
#include "reader/elements.h"
#include "settings/run_state.h"
#include "xml/entities.h"

#include <algorithm>
#include <string_view>

namespace qv {

using namespace std::string_view_literals;

const std::string row_head_html = "</td>\n</tr>\n<tr valign=\"top\">\n<td class=\"label\">\n";
const std::string value_cell_html = ":</td>\n<td>\n";

std::string indent_text(int level) {
    level = std::clamp(level, 0, 10);
    std::string text;
    for (int i = 0; i < level; ++i)
        text += "&nbsp;&nbsp;";
    return text;
}

namespace {

// One row piece: the row head with the (indented) element name at the end of a child, the value
// cell with the value for a leaf's value. A tag name comes from the report unchecked and may hold
// markup characters: they are encoded so that a report cannot place markup on a page (numeric
// character references, which stand for characters outside ASCII, are kept). The rows are kept in
// their first form only, and only for the HTML report's pages: without it the piece is empty.
TextTriple row_text(int depth, const std::string& child_tag, std::string_view text, WalkPart part) {
    TextTriple piece;
    if (!html_report)
        return piece;
    std::string& row = piece.first;
    if (part == WalkPart::LeafValue) {
        row = value_cell_html;
        row += text;
    } else {
        row = row_head_html;
        row += indent_text(depth);
        row += escape_entities(child_tag, EntitySet::markup);
    }
    return piece;
}

} // namespace

TextTriple field_list_element(XmlInputStream&, ObjectNode* node, const std::string&,
                              const std::string& parent_tag, int depth,
                              const std::string& child_tag, std::string_view text, WalkPart part) {
    if (child_tag == "Description"sv)
        return TextTriple();
    if (part == WalkPart::LeafValue)
        field_type_code(node, parent_tag, child_tag, text);
    return row_text(depth, child_tag, text, part);
}

TextTriple relation_list_element(XmlInputStream&, ObjectNode*, const std::string&,
                                 const std::string&, int depth, const std::string& child_tag,
                                 std::string_view text, WalkPart part) {
    if (pass_number != 1)
        return TextTriple();
    if (child_tag == "ParentField"sv || child_tag == "ChildField"sv)
        return TextTriple();
    return row_text(depth, child_tag, text, part);
}

void field_type_code(ObjectNode* node, const std::string& parent_tag, const std::string& child_tag,
                     std::string_view text) {
    FieldObject* field = as_field(node);
    if (field == nullptr)
        return;

    if (child_tag == "DataType"sv && parent_tag == "Field"sv) {
        static const struct {
            const char* word;
            const char* code;
        } type_words[] = {
            {"TEXT", "Txt"}, {"NUMBER", "Num"},      {"TIME", "Tim"},
            {"DATE", "Dat"}, {"BINARY_DATA", "Con"},
        };
        for (const auto& row : type_words) {
            if (text == row.word) {
                field->type_code += row.code;
                return;
            }
        }
        return;
    }
    if (child_tag == "Global"sv && parent_tag == "StorageOptions"sv) {
        if (text == "TRUE"sv)
            field->type_code.insert(0, "g");
        return;
    }
    if (child_tag == "FieldType"sv && parent_tag == "Field"sv) {
        if (text == "CALCULATED"sv) {
            field->type_code.insert(0, "c");
            field->is_calculation = true;
        } else if (text == "SUMMARY"sv) {
            field->type_code.insert(0, "s");
        }
    }
}

} // namespace qv

// Pass-2 field calculation reader: the texts of a calculation's chunks and references, and the
// registration of the fields it uses.

#include "containers/text_triple.h"
#include "diagnostics/conversions.h"
#include "diagnostics/reporter.h"
#include "html/links/object_links.h"
#include "model/object_ref.h"
#include "model/objects.h"
#include "model/registration.h"
#include "reader/element_walker.h"
#include "reader/elements.h"
#include "reader/missing_markers.h"
#include "reader/pass2.h"
#include "reader/reference_lookahead.h"
#include "reader/reference_texts.h"
#include "settings/tables.h"
#include "xml/text_to_html.h"

#include <string_view>

namespace qv {

using namespace std::string_view_literals;

TextTriple field_detail_element(XmlInputStream& stream, ObjectNode* node, const std::string&,
                                const std::string& parent_tag, int, const std::string& child_tag,
                                std::string_view text, WalkPart) {
    if (!text.empty()) {
        if (child_tag == "Chunk"sv) {
            TextTriple result;
            result.second = text_to_html(text, false);
            result.first = mark_missing_object(node, ObjectKind::Field, result.second,
                                               current_body_text, linked_texts_wanted());
            // The plain form differs only for a chunk that begins with a line feed.
            result.third = text[0] == '\n' ? text_to_html(text, true) : result.second;
            return result;
        }
        if (parent_tag == "Reference"sv)
            take_current_reference_member(stream, node, child_tag, text);
        return TextTriple();
    }
    if (child_tag != "Reference"sv)
        return TextTriple();

    TextTriple result;
    result.triple_append(calc_ref_text(node));
    clear_object_ref(current_ref);
    result.triple_append_text(" ");
    current_body_text += result.second;
    return result;
}

TextTriple calc_ref_text(ObjectNode* field) {
    switch (current_ref.ref_type) {
    case FUNCTION_REF:
        return calc_function_ref_text(field, current_ref);
    case FIELD_REF:
        return calc_field_ref_text(field, current_ref);
    case TABLE_REF:
        return calc_table_ref_text(field);
    case VALUELIST_REF:
        return calc_valuelist_ref_text(field);
    default:
        // Relationship, layout and script references, and a reference without a type, have no
        // place in a calculation (fatal).
        report_err_warn(812, int_to_string(current_ref.ref_type));
        return TextTriple();
    }
}

TextTriple note_calc_field_use(ObjectNode* a, ObjectNode* b) {
    FieldObject* user = as_field(a);
    FieldObject* used = as_field(b);
    if (user == nullptr || used == nullptr)
        return TextTriple();

    // A field of another file is named with its file. Every used field links to the placeholder
    // page when its file's field pages are off: the formula is shown on other files' pages too (a
    // cascade, a relationship's match field), where the calculation's own file may have none.
    const bool other_file = user->file != used->file;
    TextTriple result;
    if (linked_texts_wanted()) {
        result.first =
            anchor_link_field(used, other_file ? DisplayMode::FileAndName : DisplayMode::Name)
                .first;
        result.first += object_link_field(used, LinkMode::PlaceholderWhenOff, DisplayMode::Id,
                                          detail_panel_link_base);
    }
    result.second = used->name;
    result.third = used->name;
    register_calc_field_use(user, used);
    return result;
}

} // namespace qv

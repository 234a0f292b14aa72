// Pass-2 body readers of fields and scripts: the formula of a calculation field (and its search),
// the text of a script and its separator flag.

#include "containers/text_triple.h"
#include "model/object_ref.h"
#include "model/objects.h"
#include "model/script_step.h"
#include "model/search_counts.h"
#include "reader/element_walker.h"
#include "reader/elements.h"
#include "reader/pass2.h"
#include "settings/project_settings.h"
#include "xml/entities.h"

namespace qv {

namespace {

const std::string field_tag = "Field";
const std::string script_tag = "Script";

bool is_ascii_letter_or_digit(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

} // namespace

void read_field_body(XmlInputStream& stream, ObjectNode* node) {
    clear_object_ref(current_ref);
    current_body_text.clear();
    // Of the body's three forms a field keeps the linked one and the plain one.
    std::string linked;
    std::string plain;
    bool more = true;
    while (more) {
        const TextTriple piece =
            walk_elements(ObjectKind::Field, field_detail_element, stream, node, field_tag,
                          field_tag, 0, more, field_detail_ends);
        linked += piece.first;
        plain += piece.third;
    }

    FieldObject* field = as_field(node);
    if (field == nullptr || !field->is_calculation)
        return;
    // The linked form is shown only on the HTML report's pages.
    if (linked_texts_wanted())
        field->formula_display_text = std::move(linked);
    field->formula_text = unescape_entities(replace_all(plain, "<br/>", "\n"), EntitySet::all);
    search_calc_formula(node);
}

void search_calc_formula(ObjectNode* node) {
    FieldObject* field = as_field(node);
    if (field == nullptr)
        return;
    const std::string searched = escape_entities(field->formula_text, EntitySet::markup);
    for (int term = 0; term < search_count && term < MAX_SEARCH_TERMS; ++term) {
        if (searched.find(search_strings[term]) == std::string::npos)
            continue;
        TermHit& hit = field->term_hits.entry(term);
        hit.in_calculation = true;
        hit.found = true;
        count_search_hit(term, field->file, HIT_FIELD_CALC);
    }
}

void read_script_body(XmlInputStream& stream, ObjectNode* node) {
    // Each script's lines are indented from the left margin, whatever an earlier script left open.
    reset_step_indent();
    // Of the body's three forms a script keeps only the linked one, which is shown only on the HTML
    // report's pages.
    const bool keep_text = linked_texts_wanted();
    std::string linked;
    bool more = true;
    while (more) {
        current_body_text.clear();
        const TextTriple line =
            walk_script_elements(script_detail_element, stream, node, script_tag, script_tag, 0,
                                 more, script_detail_ends);
        if (keep_text) {
            linked += line.first;
            linked += "<br/>\n";
        }
    }

    ScriptObject* script = as_script(node);
    if (script == nullptr)
        return;
    if (keep_text)
        set_script_text(*script, std::move(linked));
    if (script->name.empty() || !is_ascii_letter_or_digit(script->name[0]))
        script->is_separator = script->step_count <= 0;
}

TextTriple walk_script_elements(ElementCallback callback, XmlInputStream& stream, ObjectNode* node,
                                const std::string& element_tag, const std::string& parent_tag,
                                int depth, bool& more, ElementNames part_one_wanted) {
    return walk_elements(ObjectKind::Script, callback, stream, node, element_tag, parent_tag, depth,
                         more, part_one_wanted);
}

TextTriple walk_layout_elements(ElementCallback callback, XmlInputStream& stream, ObjectNode* node,
                                const std::string& element_tag, const std::string& parent_tag,
                                int depth, bool& more, ElementNames part_one_wanted) {
    return walk_elements(ObjectKind::Layout, callback, stream, node, element_tag, parent_tag, depth,
                         more, part_one_wanted);
}

} // namespace qv

/*
 * Writes a field's frameset and its two panels. The cross-reference panel lists what uses or sets
 * the field and what it uses; the details panel holds either the field's own block or, when its
 * calculation uses fields, a cascade run through write_cascade. That cascade takes the field's
 * calculation-field list as each object's references and passes each value through unchanged as
 * its object, and its expansion count is stored on the field.
 */
#include "html/pages/details/field_details.h"

#include "diagnostics/progress.h"
#include "html/framework/detail_frame.h"
#include "html/framework/field_rows.h"
#include "html/framework/panel_snippets.h"
#include "html/framework/xref_entries.h"
#include "html/markup/page_markup.h"
#include "html/pages/details/cascade.h"
#include "model/objects.h"

namespace qv {

namespace {

// A shared empty list lets used_fields_of return a reference even when a field has no
// calculation-field list, so the walk sees an empty range.
const FieldCalcFields no_fields;

const FieldCalcFields& used_fields_of(const FieldObject& field) {
    return field.field_calc_fields ? *field.field_calc_fields : no_fields;
}

// The list already holds field pointers, so each value is its own object; a null entry is passed
// over by the walk.
const FieldObject* used_field(const FieldObject* used) {
    return used;
}

void write_xref_sections(std::ostream& out, const FieldObject& field) {
    const XrefPage page{field.file, &field};
    out << section_header("Used By") << sub_header("Scripts");
    write_ref_set(out, field.field_script_users.get(), page);
    out << sub_header("Fields");
    write_ref_set(out, field.field_calc_users.get(), page);
    out << sub_header("Relationships");
    write_ref_set(out, field.field_relation_users.get(), page);
    out << sub_header("Layouts");
    write_ref_set(out, field.field_layout_users.get(), page);
    out << section_header("Set By") << sub_header("Scripts");
    write_ref_set(out, field.field_script_setters.get(), page);
    out << section_header("Uses") << sub_header("Fields");
    write_ref_list(out, field.field_calc_fields.get(), page, XrefEntryMode::details_link,
                   used_field);
    out << sub_header("Relationships");
    write_ref_list(out, field.field_relations.get(), page, XrefEntryMode::named,
                   [](const RelationObject* r) -> const ObjectNode* { return r; });
}

std::string root_page_block(const FieldObject& root, const FieldObject& shown) {
    return field_block(root, shown);
}

} // namespace

int write_field_cascade(const FieldObject& root, std::ostream& details, std::ostream& xref) {
    CascadePanels<FieldObject> panels{root, details, xref, "field", root_page_block};
    return write_cascade(panels, used_fields_of, used_field);
}

void write_field_details(FieldObject* field) {
    if (field == nullptr)
        return;
    write_object_frameset(*field);
    DetailPanels panels(*field);
    write_xref_sections(panels.xref(), *field);
    panels.details() << "<hr/>";
    // A field that uses no fields gets only its block and no cascade heading. In the other case
    // the cascade writes the root's block itself through first_met, so writing it here as well
    // would show it twice.
    if (used_fields_of(*field).empty()) {
        panels.details() << field_block(*field, *field);
    } else {
        write_section_header(panels.xref(), "Cascading Field References");
        field->cascade_count = write_field_cascade(*field, panels.details(), panels.xref());
    }
    panels.close(html_page_end() + "\n", xref_panel_end());
    progress_tick("fields");
}

} // namespace qv

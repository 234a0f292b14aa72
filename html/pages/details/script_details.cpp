/*
 * Writes a script's detail pages: the frameset, a cross-reference panel of what uses the script,
 * what it uses and what it sets, and a details panel. When the script calls other scripts, the
 * details panel and a cascade section of the cross-reference panel are both filled by the generic
 * cascade writer. That writer takes each heading from script_heading and each script's callees
 * from calls_of. Without calls, the details panel holds only the script's own heading. The
 * cascade's expansion count is stored on the script.
 */
#include "html/pages/details/script_details.h"

#include "diagnostics/conversions.h"
#include "diagnostics/progress.h"
#include "diagnostics/reporter.h"
#include "html/framework/detail_frame.h"
#include "html/framework/field_rows.h"
#include "html/framework/panel_snippets.h"
#include "html/framework/xref_entries.h"
#include "html/links/page_names.h"
#include "html/pages/details/cascade.h"
#include "model/objects.h"
#include "settings/program_sets.h"
#include "settings/project_settings.h"
#include "settings/run_state.h"
#include "settings/tables.h"

namespace qv {

namespace {

// A single empty call list shared by every script whose call list pointer is null, so that callers
// can iterate over it or test it for empty without a null check.
const ScriptCalls no_calls;

const ScriptCalls& calls_of(const ScriptObject& script) {
    return script.script_calls ? *script.script_calls : no_calls;
}

// Writes the cross-reference sections in a fixed order, each list handed over as the raw pointer
// its owner holds. The lambdas turn each list's element type into the common ObjectNode pointer
// the entry writers take.
void write_xref_sections(std::ostream& out, const ScriptObject& script) {
    const XrefPage page{script.file, &script};
    const auto script_of = [](const ScriptObject* s) -> const ObjectNode* { return s; };
    const auto field_of = [](const FieldObject* f) -> const ObjectNode* { return f; };
    out << section_header("Used By") << sub_header("Scripts");
    write_ref_set(out, script.script_callers.get(), page);
    out << sub_header("Layouts (via Buttons)");
    write_ref_set(out, script.script_button_layouts.get(), page);
    out << section_header("Uses") << sub_header("Scripts");
    // Called scripts get details links; the fields, relationships and layouts below get named
    // entries.
    write_ref_list(out, script.script_calls.get(), page, XrefEntryMode::details_link, script_of);
    out << sub_header("Fields");
    write_ref_list(out, script.script_used_fields.get(), page, XrefEntryMode::named, field_of);
    out << sub_header("Relationships");
    write_ref_list(out, script.script_relations.get(), page, XrefEntryMode::named,
                   [](const RelationObject* r) -> const ObjectNode* { return r; });
    out << sub_header("Layouts");
    write_ref_list(out, script.script_layouts.get(), page, XrefEntryMode::named,
                   [](const LayoutObject* l) -> const ObjectNode* { return l; });
    out << section_header("Sets") << sub_header("Fields");
    write_ref_list(out, script.script_set_fields.get(), page, XrefEntryMode::named, field_of);
}

} // namespace

// Builds the heading in one string. The 256 reserved characters cover the fixed markup, and the
// name and text sizes are added, so a typical heading is built without reallocating.
std::string script_heading(const ScriptObject& page, const ScriptObject& shown) {
    std::string heading;
    heading.reserve(256 + shown.name.size() +
                    (shown.script_text ? shown.script_text->size() : std::size_t{0}));
    append_block_anchor(heading, object_page_stem_script(&shown));
    heading += "<hr/><p class=\"scriptname\">\n";
    // The file prefix appears only when the shown script has a file and that file is not the
    // page's. For example, a script of file B shown on a page of file A reads "B: Name (12)", with
    // B's display name.
    if (shown.file != page.file && shown.file != nullptr) {
        heading += shown.file->display_name;
        heading += ": ";
    }
    heading += shown.name;
    heading += " (";
    append_decimal(heading, shown.id);
    heading += ")</p>\n";
    if (shown.is_separator)
        heading += "<strong>*** SEPARATOR SCRIPT ***</strong>";
    heading += "<blockquote  class=\"scriptline1\">\n";
    // A script without text still gets an empty blockquote, so the heading's markup stays
    // balanced.
    if (shown.script_text)
        heading += *shown.script_text;
    heading += "</blockquote>\n\n";
    return heading;
}

std::string script_cascade_line(const ScriptObject& root, const ScriptObject& script, int level) {
    return cascade_line(root, script, level);
}

// Binds the two streams, the "script" label and script_heading into the panels. calls_of supplies
// each script's children, and the identity lambda passes each child pointer through unchanged.
// Returns write_cascade's count.
int write_script_cascade(const ScriptObject& root, std::ostream& details, std::ostream& xref) {
    CascadePanels<ScriptObject> panels{root, details, xref, "script", script_heading};
    return write_cascade(panels, calls_of, [](const ScriptObject* s) { return s; });
}

void write_script_details(ScriptObject* script) {
    if (script == nullptr)
        return;
    write_object_frameset(*script);
    DetailPanels panels(*script);
    write_xref_sections(panels.xref(), *script);
    // With no calls, the page and the shown script are the same object, so the heading never
    // carries a file prefix.
    if (calls_of(*script).empty()) {
        panels.details() << script_heading(*script, *script);
    } else {
        // The cascade section comes after the used-by, uses and sets sections already written to
        // the same cross-reference stream.
        write_section_header(panels.xref(), "Cascading Script Calls");
        script->cascade_count = write_script_cascade(*script, panels.details(), panels.xref());
    }
    panels.close();
    // A null script returns before this point, so it is not counted in the progress line.
    progress_tick("scripts");
}

} // namespace qv

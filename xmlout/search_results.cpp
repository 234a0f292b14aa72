/*
 * Builds the searchresults part of Summary.xml. For each search term, write_xml_search_results
 * writes the term and its total, stores its index in current_search_term and walks the files. The
 * file visitor and the per-kind visitors below it read that global, because walk visitors take
 * only the object. They write ref elements into summary_file_text.
 */
#include "xmlout/search_results.h"

#include "diagnostics/conversions.h"
#include "model/fmp_file.h"
#include "model/object_trees.h"
#include "model/objects.h"
#include "model/search_counts.h"
#include "settings/project_settings.h"
#include "xmlout/object_blocks.h"
#include "xmlout/object_urls.h"
#include "xmlout/objects_xml.h"
#include "xmlout/summary_xml.h"
#include "xmlout/xml_text.h"

namespace qv {
namespace {

// One `ref` element: the object block, the reference type (none for relationships), the url.
void write_ref(const std::string& block, const char* reftype, const std::string& url) {
    std::string text = "<ref>\n";
    text += block;
    // A null reftype, as relationships pass, leaves out the obj_reftype line.
    if (reftype != nullptr)
        add_element_line(text, "obj_reftype", reftype);
    text += url;
    text += "</ref>\n\n";
    summary_file_text += text;
}

void write_xml_search_ref_relation(RelationObject* relation) {
    if (relation->term_hits.found(current_search_term))
        write_ref(xml_object_block_relation(relation), nullptr, xml_object_url_relation(relation));
}

void write_xml_search_ref_field(FieldObject* field) {
    const int t = current_search_term;
    const TermHits& hits = field->term_hits;
    if (!hits.found(t))
        return;
    // A field found by both its name and its calculation gives two ref elements with the same
    // block and url, one per reference type. A field found but with neither condition true gives
    // none.
    if (hits.name_hits(t) > 0)
        write_ref(xml_object_block_field(field), "field name", xml_object_url_field(field));
    if (hits.in_calculation(t))
        write_ref(xml_object_block_field(field), "field calculation", xml_object_url_field(field));
}

void write_xml_search_ref_script(ScriptObject* script) {
    const int t = current_search_term;
    const TermHits& hits = script->term_hits;
    if (!hits.found(t))
        return;
    if (hits.name_hits(t) > 0)
        write_ref(xml_object_block_script(script), "script name", xml_object_url_script(script));
    // Likewise, a script can yield both a name ref and a body ref.
    if (hits.has_lines(t))
        write_ref(xml_object_block_script(script), "script body", xml_object_url_script(script));
}

void write_xml_search_ref_layout(LayoutObject* layout) {
    if (layout->term_hits.found(current_search_term))
        write_ref(xml_object_block_layout(layout), "layout name", xml_object_url_layout(layout));
}

} // namespace

void write_xml_search_file(FmpFile* file) {
    const int t = current_search_term;
    // A file with no hits for the term is left out entirely, head included.
    if (file->term_total_hits[t] <= 0)
        return;
    summary_file_text += xml_file_head(file);
    // Each tree is walked only when the file's counts for that kind are positive, which spares
    // walks over trees with no hits.
    if (file->term_relation_name_hits[t] > 0)
        walk_relations(file->relation_tree, write_xml_search_ref_relation);
    if (file->term_field_name_hits[t] > 0 || file->term_field_calc_hits[t] > 0)
        walk_fields(file->field_tree, write_xml_search_ref_field);
    if (file->term_script_name_hits[t] > 0 || file->term_script_body_hits[t] > 0)
        walk_scripts(file->script_tree, write_xml_search_ref_script);
    if (file->term_layout_name_hits[t] > 0)
        walk_layouts(file->layout_tree, write_xml_search_ref_layout);
    summary_file_text += "</file>\n\n";
}

std::string write_xml_search_results() {
    // This assigns rather than appends, so anything summary_file_text held is replaced. The
    // finished text is returned by value while the global keeps it as well.
    summary_file_text = "<searchresults>\n";
    // The loop stops at MAX_SEARCH_TERMS even when search_count is larger, since search_strings
    // and search_total_hits are indexed by t.
    for (int t = 0; t < search_count && t < MAX_SEARCH_TERMS; ++t) {
        std::string head = "<search>\n<term>";
        head += xml_text(search_strings[t]);
        head += "</term>\n<count>";
        head += int_to_string(search_total_hits[t]);
        head += "</count>\n\n";
        summary_file_text += head;
        current_search_term = t;
        walk_files(file_tree_root, write_xml_search_file);
        summary_file_text += "</search>\n\n";
    }
    summary_file_text += "</searchresults>\n\n";
    return summary_file_text;
}

} // namespace qv

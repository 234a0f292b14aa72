// The per-file sections of a search result page: the file's heading, then the groups of
// relationships, fields, scripts and layouts in which the term was found, each object with its
// link and marked name; a field adds its marked formula, a script its distinct matching steps.

#include "html/framework/object_walks.h"
#include "html/pages/search/search_page.h"
#include "html/pages/search_counts.h"
#include "model/fmp_file.h"
#include "settings/project_settings.h"
#include "settings/tables.h"
#include "xml/entities.h"

#include <ostream>

namespace qv {

namespace {

constexpr const char* indent = "&nbsp;&nbsp;&nbsp;";

// Entries link from "Details/QuorvaneExtras" back to the report root.
const std::string entry_link_base(up_two_dirs_string);

std::string marked(const std::string& text, int t) {
    std::string out = text;
    mark_find_results(text, search_strings[t], out);
    return out;
}

// Field and script entries open with a break of their own; relationship and layout groups end
// their heading with an empty line instead.
enum class EntryBreak { after_heading, before_entry };

// Nothing more after a relationship's or layout's entry.
struct NoLines {
    void operator()(std::ostream&, const ObjectNode&, int) const {}
};

void write_formula_line(std::ostream& out, const ObjectNode& object, int t) {
    const auto& field = static_cast<const FieldObject&>(object);
    if (!field.calc_search_hits[static_cast<std::size_t>(t)])
        return;
    const std::string text = marked(escape_entities(field.formula_text, 1), t);
    out << indent << replace_all(text, "\n", std::string("<br/>") + indent) << br_string
        << std::endl;
}

void write_statement_lines(std::ostream& out, const ObjectNode& object, int t) {
    const auto& script = static_cast<const ScriptObject&>(object);
    const auto term = static_cast<std::size_t>(t);
    if (script.statement_hits[term] <= 0 || !script.hit_lines[term])
        return;
    const std::string continuation = std::string("<br/>") + indent + indent;
    for (const std::string& line : *script.hit_lines[term])
        out << indent << replace_all(line, "\n", continuation) << br_newline_string << std::endl;
}

template <class Tree, class Lines>
void write_search_group(std::ostream& out, const Tree& tree, const char* label, EntryBreak gap,
                        ObjectLinkBuilder link, Lines&& lines) {
    const int t = current_search_term;
    out << pagesubhead_open << br_newline_string << label << span_end_string << br_string
        << (gap == EntryBreak::after_heading ? br_newline_string : newline_string);
    for_each_object(tree, [&](const ObjectNode& object) {
        if (!object.search_hits[static_cast<std::size_t>(t)])
            return;
        if (gap == EntryBreak::before_entry)
            out << br_newline_string;
        out << link(&object, 1, 2, entry_link_base) << strong_open << '\n'
            << marked(object.name, t) << strong_close << br_string << std::endl;
        lines(out, object, t);
    });
}

} // namespace

void write_search_file_section(FmpFile* file) {
    if (file == nullptr || current_search_page == nullptr)
        return;
    std::ostream& out = current_search_page->page_stream;
    const auto t = static_cast<std::size_t>(current_search_term);
    if (file->search_term_seen[t]) {
        out << br_string << br_string << "<span class=\"pagehead\">\n"
            << file->display_name << span_end_string << br_newline_string << std::endl;
    }
    if (file->term_relation_name_hits[t] > 0)
        write_search_group(out, file->relation_tree, "Relations:", EntryBreak::after_heading,
                           &object_link_relation, NoLines{});
    if (file->term_field_name_hits[t] > 0 || file->term_field_calc_hits[t] > 0)
        write_search_group(out, file->field_tree, "Fields:", EntryBreak::before_entry,
                           &object_link_field, write_formula_line);
    if (file->term_script_name_hits[t] > 0 || file->term_script_body_hits[t] > 0)
        write_search_group(out, file->script_tree, "Scripts:", EntryBreak::before_entry,
                           &object_link_script, write_statement_lines);
    if (file->term_layout_name_hits[t] > 0)
        write_search_group(out, file->layout_tree, "Layouts:", EntryBreak::after_heading,
                           &object_link_layout, NoLines{});
}

} // namespace qv

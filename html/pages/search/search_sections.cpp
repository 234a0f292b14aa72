// The per-file sections of a search result page: the file's heading, then the groups of
// relationships, fields, scripts and layouts in which the term was found, each object with its
// link and marked name; a field adds its marked formula, a script its distinct matching steps.

#include "html/links/object_links.h"
#include "html/pages/search/search_page.h"
#include "model/kind_trees.h"
#include "model/search_counts.h"
#include "settings/project_settings.h"
#include "settings/tables.h"
#include "xml/entities.h"

#include <ostream>

namespace qv {

namespace {

constexpr const char* indent = "&nbsp;&nbsp;&nbsp;";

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
    if (!field.term_hits.in_calculation(t))
        return;
    const std::string text = marked(escape_entities(field.formula_text, EntitySet::markup), t);
    out << indent << replace_all(text, "\n", std::string("<br/>") + indent) << br_string << '\n';
}

void write_statement_lines(std::ostream& out, const ObjectNode& object, int t) {
    const auto& script = static_cast<const ScriptObject&>(object);
    const HitLines* lines = script.term_hits.lines(t);
    if (script.term_hits.statement_hits(t) <= 0 || lines == nullptr)
        return;
    const std::string continuation = std::string("<br/>") + indent + indent;
    for (const std::string& line : *lines)
        out << indent << replace_all(line, "\n", continuation) << br_newline_string << '\n';
}

// The kind's heading ("Relations:", ...) and an entry for every object in which the term was
// found; `lines` adds what follows an entry. One group writer serves the four kinds.
template <ObjectKind K, class Lines>
void write_search_group(std::ostream& out, const FmpFile& file, EntryBreak gap, Lines&& lines) {
    const int t = current_search_term;
    out << pagesubhead_open << br_newline_string << kind_facts(K).word << "s:" << span_end_string
        << br_string << (gap == EntryBreak::after_heading ? br_newline_string : newline_string);
    walk_kind<K>(file, [&](const ObjectNode* object) {
        if (!object->term_hits.found(t))
            return;
        if (gap == EntryBreak::before_entry)
            out << br_newline_string;
        out << object_link(object, K, LinkMode::PlaceholderWhenOff, DisplayMode::Id,
                           extras_link_base)
            << strong_open << '\n'
            << marked(object->name, t) << strong_close << br_string << '\n';
        lines(out, *object, t);
    });
}

} // namespace

void write_search_file_section(SearchPage& page, FmpFile* file) {
    if (file == nullptr)
        return;
    std::ostream& out = page.page_stream;
    const auto t = static_cast<std::size_t>(current_search_term);
    if (file->search_term_seen[t]) {
        out << br_string << br_string << "<span class=\"pagehead\">\n"
            << file->display_name << span_end_string << br_newline_string << '\n';
    }
    if (file->term_relation_name_hits[t] > 0)
        write_search_group<ObjectKind::Relation>(out, *file, EntryBreak::after_heading, NoLines{});
    if (file->term_field_name_hits[t] > 0 || file->term_field_calc_hits[t] > 0)
        write_search_group<ObjectKind::Field>(out, *file, EntryBreak::before_entry,
                                              write_formula_line);
    if (file->term_script_name_hits[t] > 0 || file->term_script_body_hits[t] > 0)
        write_search_group<ObjectKind::Script>(out, *file, EntryBreak::before_entry,
                                               write_statement_lines);
    if (file->term_layout_name_hits[t] > 0)
        write_search_group<ObjectKind::Layout>(out, *file, EntryBreak::after_heading, NoLines{});
}

} // namespace qv

/*
 * Holds the nine project-wide search-hit arrays and records each hit twice. The file's own
 * counters are written directly, and the project arrays only through `run_shared`. Whether a hit
 * is the file's first for its term is read from `search_term_seen` before that flag is set, so
 * `search_files_hit` counts each file once per term. Script-body hits stay out of both totals.
 * Found terms are marked in text by wrapping them in a highlight span, working backwards from the
 * end.
 */
#include "model/search_counts.h"

#include "containers/string_set.h"
#include "diagnostics/program_state.h"
#include "diagnostics/reading_task.h"
#include "model/file_actions.h"
#include "model/fmp_file.h"
#include "settings/program_sets.h"

namespace qv {

int search_files_hit[MAX_SEARCH_TERMS];
int search_script_name_hits[MAX_SEARCH_TERMS];
int search_script_body_hits[MAX_SEARCH_TERMS];
int search_script_statement_hits[MAX_SEARCH_TERMS];
int search_field_name_hits[MAX_SEARCH_TERMS];
int search_field_calc_hits[MAX_SEARCH_TERMS];
int search_relation_name_hits[MAX_SEARCH_TERMS];
int search_layout_name_hits[MAX_SEARCH_TERMS];
int search_total_hits[MAX_SEARCH_TERMS];
int current_search_term = 0;

void reset_search_counts() {
    for (int t = 0; t < MAX_SEARCH_TERMS; ++t) {
        search_files_hit[t] = 0;
        search_script_name_hits[t] = 0;
        search_script_body_hits[t] = 0;
        search_script_statement_hits[t] = 0;
        search_field_name_hits[t] = 0;
        search_field_calc_hits[t] = 0;
        search_relation_name_hits[t] = 0;
        search_layout_name_hits[t] = 0;
        search_total_hits[t] = 0;
    }
}

namespace {

// The program-wide side of a hit, shared by every reading task.
void count_program_hit(int term, int kind, bool first_in_file) {
    if (first_in_file)
        ++search_files_hit[term];
    switch (kind) {
    case HIT_SCRIPT_NAME:
        ++search_script_name_hits[term];
        break;
    case HIT_SCRIPT_BODY:
        ++search_script_body_hits[term];
        break;
    case HIT_SCRIPT_STATEMENT:
        ++search_script_statement_hits[term];
        break;
    case HIT_FIELD_NAME:
        ++search_field_name_hits[term];
        break;
    case HIT_FIELD_CALC:
        ++search_field_calc_hits[term];
        break;
    case HIT_RELATION_NAME:
        ++search_relation_name_hits[term];
        break;
    case HIT_LAYOUT_NAME:
        ++search_layout_name_hits[term];
        break;
    default:
        break;
    }
    if (kind != HIT_SCRIPT_BODY)
        ++search_total_hits[term];
}

} // namespace

void count_search_hit(int term, FmpFile* file, int kind) {
    if (!is_file_record(file))
        return;
    // The callers pass only terms below `search_count`; a stray index must not write outside.
    if (term < 0 || term >= MAX_SEARCH_TERMS)
        return;
    // Read before the flag is set below, so only a file's first hit of a term counts it in
    // `search_files_hit`.
    const bool first_in_file = !file->search_term_seen[term];
    file->search_term_seen[term] = true;
    // Statement hits have no per-file counter of their own; they reach only the file's total and
    // the project arrays.
    switch (kind) {
    case HIT_SCRIPT_NAME:
        ++file->term_script_name_hits[term];
        break;
    case HIT_SCRIPT_BODY:
        ++file->term_script_body_hits[term];
        break;
    case HIT_FIELD_NAME:
        ++file->term_field_name_hits[term];
        break;
    case HIT_FIELD_CALC:
        ++file->term_field_calc_hits[term];
        break;
    case HIT_RELATION_NAME:
        ++file->term_relation_name_hits[term];
        break;
    case HIT_LAYOUT_NAME:
        ++file->term_layout_name_hits[term];
        break;
    default:
        break;
    }
    if (kind != HIT_SCRIPT_BODY)
        ++file->term_total_hits[term];
    // The lambda captures plain values only, so the shared side never touches the file record.
    run_shared([term, kind, first_in_file] { count_program_hit(term, kind, first_in_file); });
}

void seed_encodings_used() {
    for (const char* entity : {"&amp;", "&quot;", "&gt;", "&lt;"})
        tree_insert_strings(encodings_used, std::string(entity));
}

bool mark_find_results(const std::string& text, const std::string& term, std::string& out) {
    static const std::string open_text = "<span class=\"findResult\">";
    static const std::string close_text = "</span>";
    if (term.empty())
        return false;
    // Copied before the search, so an absent term still leaves `out` as a copy of `text`.
    out = text;
    std::size_t p = out.rfind(term);
    if (p == std::string::npos)
        return false;
    // Wrap from the last occurrence to the first, so that a wrapping never moves a position still
    // to be examined and the inserted markup is never searched again.
    for (;;) {
        std::string wrapped = open_text;
        wrapped += term;
        wrapped += close_text;
        out.replace(p, term.size(), wrapped);
        // At position 0 no earlier occurrence can exist, and p - 1 would wrap around.
        if (p == 0)
            break;
        // Only occurrences starting before p are found, and overlapping ones are dropped. In "aaa"
        // the term "aa" is found at 1 and wrapped; the search from 0 then sees "a" followed by
        // markup, so one span results.
        std::size_t q = out.rfind(term, p - 1);
        if (q == std::string::npos)
            break;
        p = q;
    }
    return true;
}

namespace {
// The reset of this file's program-wide values, run by `reset_program_state`.
[[maybe_unused]] const bool state_reset_registered =
    register_state_reset(StateLayer::model, reset_model_state);
} // namespace

} // namespace qv

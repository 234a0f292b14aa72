#pragma once
/// \file
/// Search-hit counters and the marking of found search terms.
///
/// Hits are recorded per term (index 0 to 99 into `search_strings`) by `count_search_hit`, in the
/// file's search fields (`search_term_seen`, `term_total_hits`, `term_*_hits`) and in the nine
/// project-wide arrays below. Totals leave script-body hits out (a body hit is always followed by
/// the statement hit that caused it). Counting is a constant amount of work and allocates nothing.

#include "settings/project_settings.h"

#include <string>

namespace qv {

struct FmpFile;

/// The kind of one hit.
enum SearchHitKind : int {
    HIT_SCRIPT_NAME = 0,
    HIT_SCRIPT_BODY = 1,
    HIT_SCRIPT_STATEMENT = 2,
    HIT_FIELD_NAME = 3,
    HIT_FIELD_CALC = 4,
    HIT_RELATION_NAME = 5,
    HIT_LAYOUT_NAME = 6,
};

extern int search_files_hit[MAX_SEARCH_TERMS];             ///< files with a hit of the term
extern int search_script_name_hits[MAX_SEARCH_TERMS];      ///< kind 0, all files
extern int search_script_body_hits[MAX_SEARCH_TERMS];      ///< kind 1, all files
extern int search_script_statement_hits[MAX_SEARCH_TERMS]; ///< kind 2, all files
extern int search_field_name_hits[MAX_SEARCH_TERMS];       ///< kind 3, all files
extern int search_field_calc_hits[MAX_SEARCH_TERMS];       ///< kind 4, all files
extern int search_relation_name_hits[MAX_SEARCH_TERMS];    ///< kind 5, all files
extern int search_layout_name_hits[MAX_SEARCH_TERMS];      ///< kind 6, all files
extern int search_total_hits[MAX_SEARCH_TERMS];            ///< kinds 0, 2, 3, 4, 5, 6

/// The term whose per-file results are being written (by the search result pages, and by the
/// search results of "Summary.xml" for its own walk); 0 at start.
extern int current_search_term;

/// Sets all entries of the nine project-wide arrays to 0; file records are not touched.
void reset_search_counts();

/// Records one hit of `term` of `kind` in `file`. Nothing happens when `file` is not a file record
/// (or the term lies outside 0 to 99).
void count_search_hit(int term, FmpFile* file, int kind);

/// Enters "&amp;", "&quot;", "&gt;" and "&lt;" into `encodings_used` (each only once).
void seed_encodings_used();

/// Copies `text` to `out` with every occurrence of `term` wrapped in
/// "<span class=\"findResult\">" ... "</span>", taken greedily from the end. True when the term
/// occurs. An empty term gives false and leaves `out` as it was; an absent term gives false with
/// `out` an unchanged copy of `text`.
bool mark_find_results(const std::string& text, const std::string& term, std::string& out);

} // namespace qv

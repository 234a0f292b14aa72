#pragma once
/// \file
/// The project pages that close the HTML report, each written whole by one call, in the order the
/// report driver runs them: "HTMLencodings.html", "Structure.html", "Obsolete_Objs.html",
/// "Analysis.html", "Dependency.html", "EW_List.html", "Search_List.html", then (after the run's
/// total time is fixed) "Dashboard_Structure.html" and "dashboard_main.html".
///
/// The pages only read the finished model, with two exceptions that fix this order: the Structure
/// page recomputes `project_totals`, which the dashboard shows, and the obsolete objects page
/// stores each file's obsolete count, which the Analysis page shows. A page that cannot be opened
/// or closed ends the run through the output guards.

#include <string>

namespace qv {

/// "Details/QuorvaneExtras/HTMLencodings.html": every encoding text of `encodings_used`.
void write_encodings_page();
/// "Details/QuorvaneExtras/Structure.html"; recomputes `project_totals`.
void write_structure_page();
/// "Details/QuorvaneExtras/Obsolete_Objs.html"; stores every file's obsolete count.
void write_obsolete_page();
/// "Details/QuorvaneExtras/Analysis.html"; shows the obsolete counts the obsolete page stored.
void write_analysis_page();
/// "Details/QuorvaneExtras/Dependency.html".
void write_dependency_page();
/// "Details/QuorvaneExtras/EW_List.html".
void write_ew_list_page();
/// "Details/QuorvaneExtras/Search_List.html".
void write_search_list_page();
/// "Details/html/Dashboard_Structure.html".
void write_dashboard_frameset();
/// "Details/html/dashboard_main.html"; shows `project_totals` and the run's total time.
void write_dashboard_main();

/// The line of search term `term` on "Search_List.html": the padded hit total and a link to the
/// term's result page in the frame "Search_detail", the term shown HTML-encoded.
std::string search_summary_line(int term);

} // namespace qv

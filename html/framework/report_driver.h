#pragma once
/// \file
/// The HTML report driver: the order in which the page families are written, and the table of
/// their writers.
///
/// The page families live in html/pages, above this folder; each binds its writer into
/// `report_writers` (or, for detail pages, into the per-file dispatcher's hooks) once at start-up
/// (html/pages/pages.cpp), so a new family hooks in with one line there. A family whose writer is
/// not bound is passed over and named by `unwritten_page_families`.
///
/// Order: 1. each file's detail pages (the dispatcher, choice 25), 2. each file's object lists
/// (choice 8: scripts, fields, relationships, layouts), 3. one page per enabled category 2 to 14,
/// 4. one page per search term, 5. "HTMLencodings.html", 6. the project pages (Structure,
/// Obsolete_Objs, Analysis, Dependency, EW_List, Search_List), 7. the run's total time, 8. the
/// dashboard (frameset, main page). Structure comes before the dashboard (project totals) and
/// Obsolete_Objs before Analysis (per-file obsolete counts).

#include <array>
#include <string>
#include <vector>

namespace qv {

struct FmpFile;

using FileWriter = void (*)(FmpFile&);
using NumberedPageWriter = void (*)(int); ///< a category code, or a search term index
using PageWriter = void (*)();

struct ReportWriters {
    /// Object-list pages of one file, by kind index (RELATION_KIND ... LAYOUT_KIND).
    std::array<FileWriter, 4> object_lists{};
    /// The page of one error/warning category (2 to 14); it owns its page object.
    NumberedPageWriter ew_page = nullptr;
    /// The page of one search term (0 to `search_count` - 1); it owns its page object.
    NumberedPageWriter search_page = nullptr;
    PageWriter encodings_page = nullptr;
    PageWriter structure_page = nullptr;
    PageWriter obsolete_page = nullptr;
    PageWriter analysis_page = nullptr;
    PageWriter dependency_page = nullptr;
    PageWriter ew_list_page = nullptr;
    PageWriter search_list_page = nullptr;
    PageWriter dashboard_frameset = nullptr;
    PageWriter dashboard_main = nullptr;
};

extern ReportWriters report_writers;

/// Writes the report in the order above. `fix_total_time` is step 7: it sets the run's total time,
/// which the dashboard shows.
void write_html_report(void (*fix_total_time)());
/// Choice 8 of the dispatcher over every file: `write_object_lists` in ascending name order.
void write_all_object_lists();
/// The file's script, field, relationship and layout list pages, in this order.
void write_object_lists(FmpFile* file);

/// Names of the page families this project needs but whose writer is not built (empty when the
/// report is complete), in the driver's order.
std::vector<std::string> unwritten_page_families();

/// Unbinds every writer of `report_writers` (tests).
void reset_report_writers();

} // namespace qv

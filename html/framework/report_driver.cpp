/*
 * Runs the HTML report in a fixed order. It writes the detail pages and the object lists through
 * the per-file dispatcher, then one page per enabled category and per search term, then the single
 * project pages and the dashboard. Every writer comes from the shared `report_writers` table and
 * is skipped when it is not bound. `unwritten_page_families` compares that same table, and the
 * dispatcher's detail hooks, against what the project needs. Resetting the table is registered
 * with the program-state reset.
 */
#include "html/framework/report_driver.h"

#include "diagnostics/program_state.h"
#include "model/file_actions.h"
#include "model/fmp_file.h"
#include "settings/categories.h"
#include "settings/project_settings.h"
#include "settings/tables.h"

namespace qv {

ReportWriters report_writers;

namespace {

// A null writer is skipped, so an unbound family leaves no page and no error.
void run(PageWriter writer) {
    if (writer != nullptr)
        writer();
}

// The list kinds in the order a file's lists are written.
constexpr std::array<int, 4> list_order = {SCRIPT_KIND, FIELD_KIND, RELATION_KIND, LAYOUT_KIND};

// The member pointer lets one loop test any of the per-file output flags. Null slots in
// `files_by_number` count as unset, and once one file has the flag the rest are not read.
bool any_file(bool FmpFile::*flag) {
    bool found = false;
    for (FmpFile* file : files_by_number)
        found = found || (file != nullptr && file->*flag);
    return found;
}

// Scans the same inclusive range, SCR_ERR to MT_TEST, that the report writes, and returns at the
// first enabled category.
bool any_category_page() {
    for (int category = SCR_ERR; category <= MT_TEST; ++category)
        if (category_enabled[category])
            return true;
    return false;
}

} // namespace

// `file` is dereferenced for each bound list writer, so it must not be null when any is bound. A
// kind whose writer is unbound is skipped.
void write_object_lists(FmpFile* file) {
    for (int kind : list_order)
        if (report_writers.object_lists[kind] != nullptr)
            report_writers.object_lists[kind](*file);
}

void write_all_object_lists() {
    // `do_file_action` reads the shared choice, so the choice must be set before the walk starts.
    file_action_choice = FileAction::WriteObjectLists;
    do_file_action(file_tree_root);
}

void write_html_report(void (*fix_total_time)()) {
    // Detail pages come before the lists, so each list page can link to pages that already exist.
    file_action_choice = FileAction::WriteDetailPages;
    do_file_action(file_tree_root);
    write_all_object_lists();
    // The category pages are written in ascending code order, and only for enabled categories.
    if (report_writers.ew_page != nullptr)
        for (int category = SCR_ERR; category <= MT_TEST; ++category)
            if (category_enabled[category])
                report_writers.ew_page(category);
    // Terms run from 0 to `search_count` - 1, so a count of zero or less writes no search page.
    if (report_writers.search_page != nullptr)
        for (int term = 0; term < search_count; ++term)
            report_writers.search_page(term);
    run(report_writers.encodings_page);
    run(report_writers.structure_page);
    run(report_writers.obsolete_page);
    run(report_writers.analysis_page);
    run(report_writers.dependency_page);
    run(report_writers.ew_list_page);
    run(report_writers.search_list_page);
    // Runs after every project page and before the dashboard, so the dashboard shows the final
    // total time. A null callback is skipped.
    if (fix_total_time != nullptr)
        fix_total_time();
    run(report_writers.dashboard_frameset);
    run(report_writers.dashboard_main);
}

// A family is reported only when it is needed and its writer is not built. Detail families are
// needed when some file has that output flag set, list families whenever a file tree exists,
// category pages when any category is enabled, search pages when there are terms, and the single
// pages always.
std::vector<std::string> unwritten_page_families() {
    struct Family {
        const char* name;
        bool built;
        bool needed;
    };
    // Without a file tree the dispatcher visits no file, so list pages are not needed.
    const bool files = file_tree_root != nullptr;
    const ReportWriters& w = report_writers;
    const Family families[] = {
        {"script detail pages", write_script_details_hook != nullptr,
         any_file(&FmpFile::script_output)},
        {"field detail pages", write_field_details_hook != nullptr,
         any_file(&FmpFile::field_output)},
        {"relationship detail pages", write_relation_details_hook != nullptr,
         any_file(&FmpFile::relation_output)},
        {"layout detail pages", write_layout_details_hook != nullptr,
         any_file(&FmpFile::layout_output)},
        {"script list pages", w.object_lists[SCRIPT_KIND] != nullptr, files},
        {"field list pages", w.object_lists[FIELD_KIND] != nullptr, files},
        {"relationship list pages", w.object_lists[RELATION_KIND] != nullptr, files},
        {"layout list pages", w.object_lists[LAYOUT_KIND] != nullptr, files},
        {"error/warning category pages", w.ew_page != nullptr, any_category_page()},
        {"search term pages", w.search_page != nullptr, search_count > 0},
        {"HTMLencodings.html", w.encodings_page != nullptr, true},
        {"Structure.html", w.structure_page != nullptr, true},
        {"Obsolete_Objs.html", w.obsolete_page != nullptr, true},
        {"Analysis.html", w.analysis_page != nullptr, true},
        {"Dependency.html", w.dependency_page != nullptr, true},
        {"EW_List.html", w.ew_list_page != nullptr, true},
        {"Search_List.html", w.search_list_page != nullptr, true},
        {"Dashboard_Structure.html", w.dashboard_frameset != nullptr, true},
        {"dashboard_main.html", w.dashboard_main != nullptr, true},
    };
    // Names follow the array order, which matches the write order.
    std::vector<std::string> missing;
    for (const Family& family : families)
        if (family.needed && !family.built)
            missing.emplace_back(family.name);
    return missing;
}

void reset_report_writers() {
    // Assigning a default-built table sets all writer slots back to null.
    report_writers = ReportWriters{};
}

namespace {
// The reset of this file's program-wide values, run by `reset_program_state`.
[[maybe_unused]] const bool state_reset_registered =
    register_state_reset(StateLayer::html_framework, reset_report_writers);
} // namespace

} // namespace qv

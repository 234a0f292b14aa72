/*
 * Connects the page writers to the report driver. Each kind's list writer goes into
 * report_writers.object_lists under its kind index, and each kind's detail writer into its own
 * hook. The project, search and category page writers go into their report_writers slots. Nothing
 * is written here; the hooks and slots hold these writers only after this call.
 */
#include "html/pages/pages.h"

#include "html/framework/detail_frame.h"
#include "html/framework/report_driver.h"
#include "html/pages/categories/category_page.h"
#include "html/pages/details/field_details.h"
#include "html/pages/details/layout_details.h"
#include "html/pages/details/relation_details.h"
#include "html/pages/details/script_details.h"
#include "html/pages/lists/field_list.h"
#include "html/pages/lists/layout_list.h"
#include "html/pages/lists/relation_list.h"
#include "html/pages/lists/script_list.h"
#include "html/pages/project/project_pages.h"
#include "html/pages/search/search_page.h"
#include "model/file_actions.h"
#include "model/object_kind.h"

namespace qv {

void bind_report_pages() {
    write_object_lists_hook = write_object_lists;
    // The four object_lists entries go to four distinct kind indices, and every other assignment
    // targets a slot of its own, so the order of these lines does not change the result.
    report_writers.object_lists[SCRIPT_KIND] = write_script_lists;
    write_script_details_hook = write_script_details;
    report_writers.encodings_page = write_encodings_page;
    report_writers.structure_page = write_structure_page;
    report_writers.obsolete_page = write_obsolete_page;
    report_writers.analysis_page = write_analysis_page;
    report_writers.dependency_page = write_dependency_page;
    report_writers.ew_list_page = write_ew_list_page;
    report_writers.search_list_page = write_search_list_page;
    report_writers.dashboard_frameset = write_dashboard_frameset;
    report_writers.dashboard_main = write_dashboard_main;
    report_writers.object_lists[LAYOUT_KIND] = write_layout_lists;
    write_layout_details_hook = write_layout_details;
    report_writers.ew_page = write_ew_category_page;
    report_writers.search_page = write_search_term_page;
    report_writers.object_lists[FIELD_KIND] = write_field_lists;
    write_field_details_hook = write_field_details;
    report_writers.object_lists[RELATION_KIND] = write_relation_lists;
    write_relation_details_hook = write_relation_details;
}

} // namespace qv

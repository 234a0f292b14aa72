#include "html/pages/pages.h"

#include "html/framework/report_driver.h"
#include "html/pages/details/script_details.h"
#include "html/pages/lists/script_list.h"
#include "html/pages/project/project_pages.h"
#include "model/file_actions.h"
#include "settings/tables.h"

namespace qv {

void bind_report_pages() {
    write_object_lists_hook = write_object_lists;
    report_writers.object_lists[SCRIPT_KIND] = write_script_lists;
    write_script_details_hook = write_script_details;
    report_writers.encodings_page = write_encodings_page;
    report_writers.structure_page = write_structure_page;
    report_writers.obsolete_page = write_obsolete_page;
    report_writers.analysis_page = write_analysis_page;
    report_writers.dependency_page = write_dependency_page;
    report_writers.dashboard_frameset = write_dashboard_frameset;
    report_writers.dashboard_main = write_dashboard_main;
}

} // namespace qv

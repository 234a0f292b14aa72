#include "html/pages/pages.h"

#include "html/framework/report_driver.h"
#include "html/pages/categories/category_page.h"
#include "html/pages/details/layout_details.h"
#include "html/pages/details/script_details.h"
#include "html/pages/lists/layout_list.h"
#include "html/pages/lists/script_list.h"
#include "html/pages/search/search_page.h"
#include "model/file_actions.h"
#include "model/object_kind.h"

namespace qv {

void bind_report_pages() {
    write_object_lists_hook = write_object_lists;
    report_writers.object_lists[SCRIPT_KIND] = write_script_lists;
    write_script_details_hook = write_script_details;
    report_writers.object_lists[LAYOUT_KIND] = write_layout_lists;
    write_layout_details_hook = write_layout_details;
    report_writers.ew_page = write_ew_category_page;
    report_writers.search_page = write_search_term_page;
}

} // namespace qv

// "EW_List.html": one line per switched-on error/warning category, with its number of occurrences
// and a link to the category's page.
#include "html/framework/page_streams.h"
#include "html/pages/categories/category_page.h"
#include "html/pages/project/page_frames.h"
#include "html/pages/project/project_pages.h"
#include "settings/categories.h"
#include "settings/project_settings.h"
#include "settings/tables.h"

namespace qv {

void write_ew_list_page() {
    const std::string path = open_summary_page(ew_list_page, "Errors and Warnings");
    begin_summary_body();
    write_summary_heading("Errors/Warnings for:");
    for (int category = SCR_ERR; category < EW_SIZE; ++category) {
        if (category_enabled[category])
            dashboard_stream << ew_summary_line(category) << br_string << '\n';
    }
    dashboard_stream << br_newline_string;
    end_summary_page(path);
}

} // namespace qv

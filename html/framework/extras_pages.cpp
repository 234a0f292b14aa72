#include "html/framework/extras_pages.h"

#include "diagnostics/platform.h"
#include "settings/project_settings.h"
#include "settings/tables.h"

namespace qv {

std::string extras_page_path(std::string_view page_name) {
    return join_path(
        join_path(join_path(report_root, std::string(details_folder)), std::string(extras_folder)),
        std::string(page_name));
}

void write_extras_style_links(std::ostream& out, std::string_view base) {
    constexpr std::string_view dashboard_css = "quorvaneDashboard.css";
    for (std::string_view sheet : {core_css, dashboard_css, script_detail_css, details_css}) {
        out << stylesheet_link_open << base << html_folder << '/' << sheet << tag_end_string
            << '\n';
    }
}

} // namespace qv

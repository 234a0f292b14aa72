/*
 * Writes one style-sheet link per sheet, in a fixed order, each built from the caller's base, the
 * HTML folder name and the sheet name.
 */
#include "html/framework/extras_pages.h"

#include "settings/tables.h"

namespace qv {

void write_extras_style_links(std::ostream& out, std::string_view base) {
    constexpr std::string_view dashboard_css = "quorvaneDashboard.css";
    for (std::string_view sheet : {core_css, dashboard_css, script_detail_css, details_css}) {
        out << stylesheet_link_open << base << html_folder << '/' << sheet << tag_end_string
            << '\n';
    }
}

} // namespace qv

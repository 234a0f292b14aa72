#pragma once
/// \file
/// What the pages in "Details/QuorvaneExtras" that list findings (error/warning category pages,
/// search pages) share: their style-sheet links (their place is `extras_output`,
/// model/report_tree.h): quorvaneCore, quorvaneDashboard,
/// quorvaneScriptDetail and quorvaneDetails, each "<link rel=\"stylesheet\" title=\"Default\"\n
/// href=\"" + base + "html/" + sheet + "\">\n" followed by an empty line. The category pages and
/// the search pages give different bases that lead to the same "Details/html" folder.

#include <ostream>
#include <string>
#include <string_view>

namespace qv {

void write_extras_style_links(std::ostream& out, std::string_view base);

} // namespace qv

#pragma once
/// \file
/// The style-sheet links of the pages in "Details/QuorvaneExtras" that list findings (error/warning
/// category pages, search pages): quorvaneCore, quorvaneDashboard, quorvaneScriptDetail and
/// quorvaneDetails, each "<link rel=\"stylesheet\" title=\"Default\"\nhref=\"" + base + "html/" +
/// sheet + "\">\n" followed by an empty line. Both bases lead to the same "Details/html" folder.

#include <ostream>
#include <string_view>

namespace qv {

void write_extras_style_links(std::ostream& out, std::string_view base);

} // namespace qv

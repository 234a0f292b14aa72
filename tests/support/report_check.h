#pragma once
/// \file
/// Checks a whole written HTML report the way a reader's browser meets it:
/// - every relative link of every page the engine wrote (href and src attributes: links, frames,
///   style sheets, images) names a file of the report tree, a written page or a front-end file,
///   and a fragment ("#3_S12") names an anchor of that page;
/// - every line of every written page ends with CR LF;
/// - a real HTML parser (`xmllint --html`) accepts every written page, apart from the three places
///   where the page layouts themselves call for markup the parser complains about (`known
///   parser complaints` below).
///
/// Written pages are the ".html" files under the report root that the front end did not put
/// there (files whose relative path exists in the front end's static folder are its own).

#include <string>
#include <vector>

namespace qv::test {

struct ReportCheck {
    int pages = 0;                      ///< written pages checked
    int links = 0;                      ///< relative links followed
    std::vector<std::string> problems;  ///< one line per fault; empty when the report is sound
    std::vector<std::string> tolerated; ///< parser complaints the page layouts call for (below)
};

/// Checks the report under `report_root`; `static_root` is the front end's static folder. A link
/// whose target matches one of `pending` (regular expressions) is passed over: a page of a family
/// that is not built yet.
ReportCheck check_report(const std::string& report_root, const std::string& static_root,
                         const std::vector<std::string>& pending = {});

/// The parser complaints that the report's prescribed markup draws, as "message | source line"
/// texts: the custom-order row nested inside the head row of every list table ("Unexpected end tag
/// : tr" on the head row's "</tr>"), the rule inside a paragraph that ends every details panel
/// ("Unexpected end tag : p" on "<p><hr/></p>"), and the button table of the dashboard main page,
/// whose division stands inside the logo's paragraph ("Unexpected end tag : p" on "</div></p>").
const std::vector<std::string>& known_parser_complaints();

} // namespace qv::test

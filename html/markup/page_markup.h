#pragma once
/// \file
/// Small markup pieces that many pages share: the footer paragraph, the page end, the title element
/// and the span tags.
///
/// Each builder returns a new string, so results can be joined and kept freely. Builders never
/// encode what they insert: the version, project date, project title and class names are used as
/// given.

#include <string>
#include <string_view>

namespace qv {

/// "\n<p class=\"footer\">\n\nReport generated from Quorvane&trade; <version> on <date>.<br/>\n"
/// + "\nCopyright Quorvane.<br/>\nAll rights reserved." (the rights notice) + "</p>\n\n".
std::string html_footer();

/// The footer, then "</body>\n" and "</html>" (no line end after it).
std::string html_page_end();

/// "<title>\n\nQuorvane Analysis of <project title>\n</title>\n\n".
std::string html_title();

/// "<span class=\"" + class + "\">\n".
std::string span_open(std::string_view css_class);
/// The same, under the name of the callers that hold the class as a string.
std::string span_open_str(const std::string& css_class);

/// "</span>\n".
std::string span_close();

} // namespace qv

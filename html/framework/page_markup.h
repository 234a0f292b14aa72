#pragma once
/// \file
/// Small markup pieces that many pages share: the footer paragraph, the page end, the title element
/// and the span tags.
///
/// Each builder returns a reference to a result string of its own, which its next call overwrites;
/// callers write or copy the text before calling the same builder again. Builders never encode what
/// they insert: the version, project date, project title and class names are used as given.

#include <string>

namespace qv {

/// "\n<p class=\"footer\">\n\nReport generated from Quorvane&trade; <version> on <date>.<br/>\n"
/// + the fixed notice + "</p>\n\n".
const std::string& html_footer();

/// The footer, then "</body>\n" and "</html>" (no line end after it).
const std::string& html_page_end();

/// "<title>\n\nQuorvane Analysis of <project title>\n</title>\n\n".
const std::string& html_title();

/// "<span class=\"" + class + "\">\n".
const std::string& span_open(const char* css_class);
const std::string& span_open_str(const std::string& css_class);

/// "</span>\n".
const std::string& span_close();

} // namespace qv

#pragma once
/// \file
/// The three blocks of the dashboard main page, each returned as text for the page to write: the
/// project information from the project file, the analysis summary of the run and the maker's
/// contact block. Values are inserted as stored (the project texts are encoded when read).

#include <string>

namespace qv {

/// One button row of the dashboard main page: a table row holding a link of class "mainbutton".
std::string write_dashboard_button(const std::string& address, const std::string& label);

/// "<span class=\"label\">\n" + label + "</span><br/>\n<span class=\"data\">\n" + value +
/// "\n</span><br/>\n".
std::string write_label_data_line(const std::string& label, const std::string& value);
/// Client, project, programmer, comments and version, each under its label, in one paragraph.
std::string write_project_info_block();
/// The project's date, then the numbers of files, scripts, script steps, fields, relationships,
/// layouts and fields on layouts, and the run's total time.
std::string write_analysis_summary_block();
/// The maker's logo and contact lines; its paragraph is left open, as the page expects.
std::string write_contact_block();

} // namespace qv

#pragma once
/// \file
/// The two opening sections of "Summary.xml", each returned as text ending in an empty line.
///
/// - `write_xml_project_info`: `<projectinfo>` with client, project, programmer, comments and
///   version, as the project settings hold them (through `xml_text`).
/// - `write_xml_analysis_summary`: `<analysissummary>` with the project date, the number of files
///   (the number of file records), scripts that are not separators, script steps, the four project
///   totals, the engine version and the run's elapsed time. It reads the clock once, sets
///   `run_end` to it and `total_time_text` to the time since `run_start`, and writes that text.

#include <string>

namespace qv {

std::string write_xml_project_info();
std::string write_xml_analysis_summary();

} // namespace qv

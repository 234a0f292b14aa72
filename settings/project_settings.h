#pragma once
/// \file
/// The project settings: what the project file "Quorvane_dat.tab" configures. Only the project
/// reader writes them; nothing changes them once the project file has been read.

#include "settings/categories.h"

#include <string>

namespace qv {

inline constexpr int MAX_SEARCH_TERMS = 100;

// "--ENVIRONMENT--": taken exactly as written (not trimmed, not encoded, no separator changed).
extern std::string report_root;    ///< "ReportRoot: "; never empty after a successful read
extern std::string xml_input_path; ///< "XMLinputPath: "; report names are appended directly

// "--CUSTOM--": HTML-encoded byte by byte when read; empty when the key is missing.
extern std::string project_client;     ///< "Client: "
extern std::string project_title;      ///< "Project: "; "<no project title>" (unencoded) when empty
extern std::string project_programmer; ///< "Programmer: "
extern std::string project_comments;   ///< "Comments: "
extern std::string project_version;    ///< "Version: " (the analysed project's, not the engine's)
extern std::string project_date;       ///< "Date: "

// "--OPTIONS--": a switch is on only for the exact value "yes"; the last key line wins.
extern bool xml_objects;     ///< "XML_OBJS: ", on when absent
extern bool xml_summary;     ///< "XML_SUMM: ", on when absent
extern bool html_report;     ///< "HTML_RPT: ", on when absent
extern bool search_comments; ///< "Search Comments: ", off when absent
extern int output_limit;     ///< "OUTPUT_LIMIT:", 10000 when absent; 0 and negative values accepted
/// Per category: on when "--OPTIONS--" sets its code name key to "yes". All off at that section;
/// 4, 7 and 14 are never switched on.
extern bool category_enabled[EW_SIZE];

// "--SEARCH--": the section's lines exactly as read, in order, at most 100.
extern std::string search_strings[MAX_SEARCH_TERMS];
extern int search_count; ///< entries in use, 0 to 100

/// Puts every setting back to its start-of-program value (tests read several project files).
void reset_project_settings();

} // namespace qv

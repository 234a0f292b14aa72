#pragma once
/// \file
/// "Summary.xml": the project information, the analysis summary, one element per file (structure,
/// analysis, fatal errors, non-referenced objects) and the search results.
///
/// `write_summary_xml` opens the file, computes the four project totals and every file's obsolete
/// count (`sum_project_totals`), builds and writes the project information and the analysis summary
/// (which sets `run_end` and `total_time_text`), builds every file element in `summary_file_text`
/// and writes it whole, then the search results and the root end tag. Each file's obsolete count is
/// written in its element and then set back to 0. Open and close go through the output-file guards:
/// a file that cannot be opened, written or closed ends the run. Every line ends in CR LF.

#include <string>

namespace qv {

struct FmpFile;
struct ScriptObject;
struct FieldObject;
struct RelationObject;
struct LayoutObject;

/// The file elements while they are built, then the search results section.
extern std::string summary_file_text;

/// The namespace of the "Summary.xml" root element.
inline constexpr const char* summary_xml_namespace = "http://www.example.com/quorvane/summary";

void write_summary_xml();

/// Resets `project_totals` and sums every file record's field, relationship, layout and
/// fields-on-layouts counts into them; stores every file's obsolete count.
void sum_project_totals();
/// The visitor of that walk: adds one file's counts and counts its obsolete objects.
void add_file_totals(FmpFile* file);

} // namespace qv

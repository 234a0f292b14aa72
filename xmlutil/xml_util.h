#pragma once
/// \file
/// The XML utility: vets the design reports a front end lists and tells it, through six files in
/// the program's own folder, which of them can be used.
///
/// Inputs: "Quorvane xml_files_path" (first line: the folder prefix, joined to each report name
/// with nothing between them) and "Quorvane xml_directory_list" (one report name a line, up to the
/// end of the file or the first empty line). Outputs, each "\n" written as CR LF:
/// "Quorvane xml_file_list" (accepted list lines, each with a line end), "Quorvane fmp_file_list"
/// (their FileMaker file names, entities replaced, separated by line ends, none after the last),
/// "Quorvane xml_file_errors" (the error report) and "Quorvane_xml_util_done" ("Done").
///
/// Outcome: 0 after a completed run (reports rejected one by one are results, not failures); 1 when
/// the run stopped early (error report, path file, directory list or a list could not be opened),
/// when the done marker could not be written, or when an output could not be written completely.
/// Every output open at that moment is closed (written out) before the entry returns.
///
/// A report whose FileMaker file name is empty, blank or holds a control character (a line end
/// would break the line-by-line pairing of the two lists), or is a section header of the project
/// file (settings/tables.h: the engine seeks "--XMLINPUT--" from the file's start and would take
/// the lines after a name equal to it for report names), is entered as corrupted. At the end of a
/// completed run both lists are closed first; a list the disk did not take is named in the error
/// report ("*** Cannot close file:" and its name), and the done marker is written only when both
/// lists and, so far, the error report were written without fault. An error report that cannot be
/// written is named on standard output.

#include "diagnostics/output_file.h"

#include <cstdint>
#include <string>

namespace qv {

/// The six file names, all bare names resolved in the current (the program's) folder.
extern const char* const xml_files_path_name;     ///< "Quorvane xml_files_path"
extern const char* const xml_directory_list_name; ///< "Quorvane xml_directory_list"
extern const char* const xml_file_list_name;      ///< "Quorvane xml_file_list"
extern const char* const fmp_file_list_name;      ///< "Quorvane fmp_file_list"
extern const char* const xml_file_errors_name;    ///< "Quorvane xml_file_errors"
extern const char* const xml_util_done_name;      ///< "Quorvane_xml_util_done"

/// The whole run. argv[0] is the program's path: its folder becomes the current folder before any
/// file is opened; no other argument is read. `pause_ms` is the pause after a completed run (the
/// program passes 5000; tests pass 0); the pause sleeps. Returns the outcome above.
int xml_util_main(int argc, char* argv[], std::int64_t pause_ms);

/// Reads the first line of the file `file_name` into `prefix` (emptied first), without its line
/// end (one CR before the LF, or at the end of a last line without LF, is dropped); nothing is
/// trimmed. False when the name is empty or the file cannot be opened for reading (a folder
/// cannot); an empty file gives true and an empty prefix.
bool get_path_pfx(const std::string& file_name, std::string& prefix);

/// Writes the done marker: "Done" and a line end. True when it was written and closed. Otherwise
/// the error report gets "*** Cannot open file:\n      Quorvane_xml_util_done" (or "Cannot close
/// file:" when a write or the close failed) and a line end, and the result is false: the caller
/// then writes nothing more, closes its outputs and ends with status 1.
bool write_done_marker(OutputFile& error_report);

} // namespace qv

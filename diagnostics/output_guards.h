#pragma once
/// \file
/// Open and close guards of the output files: a file that cannot be opened, written or closed ends
/// the run with a message naming it, `error_count` + 1 and the fatal exit.
///
/// - `open_output_or_die` / `close_output_or_die`: message on the error stream,
///   "Can't open file:\n" + path / "Can't close file:\n" + path, then an end of line. For the HTML
///   pages (framesets, lists, detail panels, dashboard, project summary pages).
/// - `open_output_file` / `close_output_file`: message on standard output,
///   "Can't open file: " + name / "Can't close file: " + name, then an end of line. For
///   "Summary.xml", "Objects.xml", the search term pages and "HTMLencodings.html".
///
/// An open that fails because no more files can be opened says so in one more line
/// ("The limit of open files (N) was reached."). An open or close that fails because a folder of
/// the report tree was swapped since it was opened ends the run naming that folder instead
/// (diagnostics/report_folders.h).
///
/// Opening creates the file, replacing one that exists (diagnostics/output_file.h). Closing fails
/// when the stream was not open, when a write since the open failed (the stream is bad or failed
/// before the close), or when the final write-out or the release of the file fails. After
/// `close_output_or_die` the stream's state is good; after `close_output_file` it is what the
/// writes left.

#include "diagnostics/output_file.h"

#include <string>

namespace qv {

/// The forms with an `OutputPath` open the output in its folder of the report tree and name its
/// path; the forms with a path open it by that path.
void open_output_or_die(OutputFile& out, const OutputPath& output);
void open_output_or_die(OutputFile& out, const std::string& path);
void close_output_or_die(OutputFile& out, const std::string& path);
void open_output_file(OutputFile& out, const OutputPath& output);
void open_output_file(OutputFile& out, const std::string& name);
void close_output_file(OutputFile& out, const std::string& name);

} // namespace qv

#pragma once
/// \file
/// The reader of the project file "Quorvane_dat.tab".
///
/// `open_project_file` opens it by its bare name in the current folder, or takes the descriptor
/// that the starting program hands over (`project_file_variable`, diagnostics/handed_descriptor.h):
/// when that variable is set, the file is read only through its descriptor, from the file's start,
/// and a value that is not a readable regular file's descriptor is a file that cannot be opened;
/// the name is not looked up. `read_project_file` reads the sections "--BEGIN--" (first line),
/// "--ENVIRONMENT--", "--FILES--", "--CUSTOM--", "--OPTIONS--", "--SEARCH--" and
/// "--HTML_OPTIONS--" in this order (each header sought forward), fills the project settings and
/// the file records, then reads the same file again from its start and leaves `project_stream` just
/// after its line "--XMLINPUT--"; pass 1 takes the report names from there with
/// `next_xml_input_name`, and `close_project_file` closes it.
///
/// Lines end at LF; one CR before the LF (or at the end of a last line without LF) is dropped.
/// A control byte (0 to 31, 127) in a path value ("ReportRoot: ", "XMLinputPath: ") or in a file
/// name ("--FILES--", "--XMLINPUT--") makes the file corrupted: `"<key>" value holds a control
/// character` or `"<header>" name holds a control character`.
/// Every failure prints its message (standard output; error 703 through the reporter), counts one
/// error and takes the fatal exit. Nothing is printed on success.

#include "diagnostics/input_file.h"

#include <istream>
#include <string>

namespace qv {

struct FmpFile;

/// The project file's stream, opened by `open_project_file`.
extern InputFile project_stream;

/// Called once "--ENVIRONMENT--" has given the report root, before the first file record (and so
/// before anything is written into the root). The engine binds it to its claim of the root; null =
/// none.
using ReportRootHook = void (*)();
extern ReportRootHook on_report_root;

/// Called with each file record as soon as a "--FILES--" line yields it (also again for a name
/// listed twice). The engine binds it to the writer of the file's frameset pages; null = none.
using FileRecordHook = void (*)(FmpFile&);
extern FileRecordHook on_file_record;

/// Opens "Quorvane_dat.tab" in the current folder, or the descriptor handed over (see above);
/// failure (no readable regular file): "*** Could not open ..." and fatal exit.
void open_project_file();

/// Reads the whole project file (see above). Expects `project_stream` open at its start.
void read_project_file();

/// The same read over a text already in memory (harnesses that read many project texts in a row):
/// the sections, then the seek for "--XMLINPUT--" in the same text; `next_xml_input_name` then
/// reads from it until `reset_project_reader`. `text` must stay alive until then.
void read_project_text(std::istream& text);

/// The next report name after "--XMLINPUT--": true with the line in `name` when it is not empty;
/// false at an empty line or at the end of the file. Lines that are exactly "Icon" are passed over.
bool next_xml_input_name(std::string& name);

/// Closes the project file; failure: "*** Could not close ..." and fatal exit.
void close_project_file();

/// Closes the stream if open and drops the hooks (tests that read several project files).
void reset_project_reader();

} // namespace qv

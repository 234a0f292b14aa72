#pragma once
/// \file
/// The `fatalerrors` section of a file element of "Summary.xml": one `error` element (object block,
/// error code, description) for every fatal-error entry recorded on the file's objects, scripts
/// first, then fields, relationships and layouts; objects in tree order, each object's entries in
/// recording order. Codes 0 to 3 are described by the missing-object marker of that index, every
/// other code as "&lt;OTHER FATAL ERROR&gt;".

#include <string>

namespace qv {

struct FmpFile;

/// Appends the file's whole section to `summary_file_text`.
void write_xml_fatal_errors(FmpFile* file);

/// The description of a fatal-error code.
std::string fatal_error_description(int code);

} // namespace qv

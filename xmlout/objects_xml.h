#pragma once
/// \file
/// "Objects.xml": every file of the project with its fields, relationships, layouts and scripts.
///
/// `write_objects_xml` writes the declaration, the root start tag and the report name line (flushed
/// at once), then builds every file section in `xml_output_text` and writes it whole, then the root
/// end tag. Files come in ascending case-blind name order; in each file the four lists in the order
/// fields, relations, layouts, scripts, each list followed by an empty line, each element (see
/// objects_elements.h) by one of its own. Open and close go through the output-file guards: a file
/// that cannot be opened, written or closed ends the run. Every line ends in CR LF.

#include <string>

namespace qv {

struct FmpFile;

/// The sections of all files while "Objects.xml" is built; the "Summary.xml" writer shares it.
extern std::string xml_output_text;

/// The namespace of the "Objects.xml" root element.
inline constexpr const char* objects_xml_namespace = "http://www.example.com/quorvane/objects";

void write_objects_xml();
/// The visitor of the file walk: appends the file's section to `xml_output_text`.
void write_xml_file_objects(FmpFile* file);
/// "<file name=\"NAME\" qvid=\"N\">\n", or "\nINVALID_FILE_POINTER\n" when `file` is not a file
/// record. NAME is the listed name through `xml_text`.
std::string xml_file_head(const FmpFile* file);

} // namespace qv

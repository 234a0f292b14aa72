#pragma once
/// \file
/// One file's element of "Summary.xml", appended to `summary_file_text`: the file head, the
/// `structure` section (six size counts), the `analysis` section (errors, warnings, obsolete count,
/// dependency figures), the `fatalerrors` and `nonrefobjects` sections, each followed by an empty
/// line, then "</file>" and an empty line.
///
/// `write_xml_analysis` writes the file's obsolete count and then sets it back to 0: the obsolete
/// objects page counts it afresh later in the run.

namespace qv {

struct FmpFile;

/// The visitor of the file walk.
void write_xml_file_summary(FmpFile* file);
void write_xml_structure(FmpFile* file);
void write_xml_analysis(FmpFile* file);

} // namespace qv

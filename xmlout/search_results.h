#pragma once
/// \file
/// The `searchresults` section of "Summary.xml": per search term its text, its hit total and, for
/// every file with a hit of it, a `file` element holding one `ref` element (object block, reference
/// type, url) per place the term was found: relationship names, then field names and calculations,
/// script names and bodies, layout names. A field or script found both in its name and in its
/// calculation or steps gets two refs, the name first.
///
/// `write_xml_search_results` builds the section in `summary_file_text` (replacing what it held)
/// and returns it; the file elements must have been written out before.

#include <string>

namespace qv {

struct FmpFile;

std::string write_xml_search_results();
/// The visitor of the file walk for the term being written.
void write_xml_search_file(FmpFile* file);

} // namespace qv

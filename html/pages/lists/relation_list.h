#pragma once
/// \file
/// The relationship list pages of a file: six pages (by ID, custom order, name, error flag, used-by
/// total, related file; written in this order), or, for a file without relationships, only the
/// custom-order page with its notice. Rows: error bullet, used-by total, the ID linked to the
/// relationship's frameset page (or to "DummyRelationFrameset.html" when the file's relationship
/// pages are not written), display name, related file (the stored "RELATED FILE ERR" in the
/// missing-file span when the related file is not in the project).
///
/// The list holds at most the file's relationship count; a relationship beyond it is left out and
/// reported as error 735 (the count equals the size of the file's tree, so this does not happen for
/// a project read from its reports).

#include <string>

namespace qv {

struct FmpFile;
struct RelationObject;

void write_relation_lists(FmpFile& file);

/// True when `b`, standing right after `a`, belongs before it under `key` (0 custom order, 1 error
/// flag first, 2 used-by total descending, 5 ID, 10 related file name with relationships without a
/// related file last; ties and every other key: name without case, then ID).
bool relation_list_out_of_order(const RelationObject& a, const RelationObject& b, int key);

std::string relation_list_row(const RelationObject& relation);
/// "<a href=\"f<n>_R<k>.html\"\n target=\"f<n>_Detl_Xref_Panel\">\n(<ID>)</a>\n\n".
std::string relation_details_link(const RelationObject& relation);

} // namespace qv

#pragma once
/// \file
/// The detail pages of one relationship ("f<n>_R<k>.html", "_D", "_X" in its master file's
/// "Relation" folder): its frameset; its details panel (the name table with name, ID, match field
/// and related file and field, then the block of the master file's match field and the block of
/// the related match field); its cross-reference panel (the scripts, fields and layouts that use
/// it).
///
/// The related match field's block is written whenever that field is known, also when the parent
/// match field is not, so the name table's link to it always finds its anchor. Likewise a
/// calculated match field's formula links to the fields it uses: those get their blocks below the
/// match fields (and the fields their formulas use, each once).

#include <string>

namespace qv {

struct RelationObject;

/// The details table: "Relation Name:", "ID:", "Match Field:", "Related File:Field:", then the
/// relationship's own definition rows. A match field that is not known shows its stored text.
std::string relation_name_table(const RelationObject& relation);

/// The three pages of a relationship (null: nothing); counted for the progress line.
void write_relation_details(RelationObject* relation);

} // namespace qv

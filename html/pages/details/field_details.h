#pragma once
/// \file
/// The detail pages of one field ("f<n>_F<k>.html", "_D", "_X" in its file's "Field" folder): its
/// frameset; its cross-reference panel (scripts, calculation fields, relationships and layouts that
/// use it, scripts that set it, fields and relationships it uses, and for a field whose calculation
/// uses fields the cascade of those references); its details panel (the field's definition block,
/// then in the cascade case the block of every field the cascade reaches, once each).
///
/// The cascade shares the visited set, the output limit (message 826 naming the field) and the
/// run's largest expansion count with the script cascade. A block's formula links every field it
/// uses to that field's block on the same panel: fields the cascade stopped before are named, each
/// with its anchor, in a closing list under "Fields Beyond the Cascade".

#include <ostream>

namespace qv {

struct FieldObject;

/// The cascade of the fields `root`'s calculation uses: the root's block and line, then every
/// level below. Returns the number of expansions.
int write_field_cascade(const FieldObject& root, std::ostream& details, std::ostream& xref);

/// The three pages of a field (null: nothing); counted for the progress line.
void write_field_details(FieldObject* field);

} // namespace qv

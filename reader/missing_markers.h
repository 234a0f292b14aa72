#pragma once
/// \file
/// Missing-object markers in step and calculation texts. The design report writes
/// "&lt;unknown&gt;",
/// "&lt;File Missing&gt;", "&lt;Field Missing&gt;" or "&lt;Relationship Missing&gt;" where an
/// object is missing. For one piece of text these builders take the first of the four markers (in
/// that order) that occurs, wrap its first occurrence in the SCR_ERR span in the first text, and
/// record one SCR_ERR occurrence on the object with `prefix` + text, at the length of `prefix` plus
/// the marker's position, for the marker's length. The second and third texts are the piece
/// unchanged.

#include "containers/text_triple.h"
#include "model/object_kind.h"

#include <string>

namespace qv {

struct ObjectNode;

/// The first text of one piece, with the occurrence recorded on `object` when it is of `kind`.
/// With `build_first` false only the occurrence is recorded and the result is empty.
std::string mark_missing_object(ObjectNode* object, ObjectKind kind, const std::string& text,
                                const std::string& prefix, bool build_first);

/// For a script step's chunk; records with `add_script_err_warn`.
TextTriple flag_missing_object_step(ObjectNode* script, const std::string& text,
                                    const std::string& prefix);
/// For a calculation's chunk; records with `add_field_err_warn`.
TextTriple flag_missing_object_calc(ObjectNode* field, const std::string& text,
                                    const std::string& prefix);

} // namespace qv

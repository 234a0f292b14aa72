#pragma once
/// \file
/// Which child elements the element walkers skip in each reading pass.
///
/// `is_ignored_child` (kind = the kind of the object whose body is walked; parent = the element
/// whose children are walked; child = the child just opened; pass = the reading pass) is true when
/// the walker passes over the child. Pass 1 selects the first-pass rules, any other value the
/// second-pass rules. Names compare exactly. Pure: no state, nothing reported.

#include "model/object_kind.h"

#include <string>

namespace qv {

bool is_ignored_child(ObjectKind kind, const std::string& parent, const std::string& child,
                      int pass);

/// The same by class code, for the pass in progress (`pass_number`); a code of no kind reads every
/// child.
bool is_ignored_child(int kind, const std::string& parent, const std::string& child);

} // namespace qv

#pragma once
/// \file
/// Which child elements the element walkers skip in each reading pass.
///
/// `is_ignored_child` (kind = class code of the object whose body is walked: 111 script, 222
/// field, 333 relationship, 444 layout; parent = the element whose children are walked; child =
/// the child just opened) is true when the walker passes over the child. It reads `pass_number`:
/// 1 selects the first-pass rules, any other value the second-pass rules. Names compare exactly.
/// Other kinds read every child. Pure: no state, nothing reported.

#include <string>

namespace qv {

bool is_ignored_child(int kind, const std::string& parent, const std::string& child);

} // namespace qv

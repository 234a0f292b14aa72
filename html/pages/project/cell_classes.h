#pragma once
/// \file
/// The graded CSS classes of the figures on "Analysis.html". The comparisons are signed and each
/// bound belongs to the lower grade: 0 or less None, 1 to 50 Low, 51 to 100 Medium, above High.

#include <string>

namespace qv {

/// "errorYes" when errors is not 0, else "errorWarning" when warnings is not 0, else "errorNone".
std::string error_cell_class(int errors, int warnings);
/// "ObsoleteNone", "ObsoleteLow", "ObsoleteMedium" or "ObsoleteHigh".
std::string obsolete_cell_class(int count);
/// "DependencyNone", "DependencyLow", "DependencyMedium" or "DependencyHigh" of a reference total.
std::string dependency_cell_class(int references);

} // namespace qv

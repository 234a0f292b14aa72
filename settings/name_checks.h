#pragma once
/// \file
/// The two name checks of the design-report reader: a blank at either end of a name, and a period
/// anywhere in it.

#include <string>

namespace qv {

/// True when the first or the last byte is a blank (0x20); false for "".
bool has_edge_blank(const std::string& text);

/// True when "." occurs anywhere; false for "".
bool has_period(const std::string& text);

} // namespace qv

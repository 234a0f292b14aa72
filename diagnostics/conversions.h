#pragma once
/// \file
/// Number and text conversions and the three-way case-insensitive comparison of names.
///
/// - `compare_nocase`: -1, 0 or 1 in the case-insensitive order (diagnostics/text_utilities.h,
///   where the order is defined once; included here for the callers that name it with the
///   conversions).
/// - `int_to_string`: signed decimal ("%d").
/// - `int64_to_string`: signed decimal of a 64-bit ID (a negative ID keeps its minus sign, so two
///   different IDs never share a text).
/// - `string_to_int64`: what an input stream reads from the start of the text: leading white space
///   skipped, an optional sign, decimal digits up to the first other character; the rest is
///   ignored. An empty text, or a text that does not begin with a number, gives 0; a number beyond
///   the 64-bit range gives the nearest end of the range.
/// - `is_plain_int64`: true when the text is one decimal integer in the 64-bit range (an optional
///   sign and digits), with nothing else in it but white space before and after.
/// - `read_short_decimal`: the length of the run of decimal digits the text begins with when it is
///   1 to 18 digits long (a number that always fits), with its value; 0 otherwise (no sign, no
///   space: the quick reading of a plain ID where the text shows one).
/// - `append_decimal`: appends the text of `int64_to_string` to a text, for builders that put many
///   numbers into one text without a text of each.
/// None of them keeps state or reports anything.

#include "diagnostics/text_utilities.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

std::string int_to_string(int value);
std::string int64_to_string(std::int64_t value);
void append_decimal(std::string& out, std::int64_t value);
std::int64_t string_to_int64(std::string_view text);
bool is_plain_int64(const std::string& text);
std::size_t read_short_decimal(std::string_view text, std::int64_t& value);

} // namespace qv

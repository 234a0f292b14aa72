#pragma once
/// \file
/// Small routines on byte strings: the one case-insensitive order of the whole system, blanks made
/// visible, control characters and blank texts found, the non-breaking blanks before a count, and
/// the step of a category loop.
///
/// The order: the first min(length) bytes are compared pairwise; a byte whose value as a signed
/// 8-bit number is 0 to 127 is folded to upper case first (only "a"-"z" change), bytes 128-255 stay
/// and, being negative, sort before all others; the first unequal pair decides; when all pairs are
/// equal the shorter text comes first. No locale is consulted; `char` signedness does not matter.

#include <string>
#include <string_view>

namespace qv {

/// -1, 0 or 1 as a comes before, ties with or comes after b in that order, in one pass. The
/// other names of the order below are this comparison.
int compare_nocase(std::string_view a, std::string_view b);
/// True when a comes before b in the case-insensitive order.
bool less_nocase_impl(const std::string& a, const std::string& b);
/// Same as `less_nocase_impl`.
bool less_nocase(const std::string& a, const std::string& b);
/// True when a comes after b (`less_nocase_impl(b, a)`).
bool greater_nocase(const std::string& a, const std::string& b);

/// True when the text holds a control character: a byte 0 to 31 or 127.
bool has_control_character(std::string_view text);
/// True when the text is empty or holds nothing but blanks (byte 32).
bool is_blank(std::string_view text);

/// The text with every blank (byte 32) replaced by byte 183 (0xB7, middle dot).
std::string mark_blanks(const std::string& text);

/// Non-breaking blanks put before a count: "" above 99, two "&nbsp;" for 10-99, three for 9 or
/// less.
std::string pad_count(int n);

/// Step of a loop over error/warning categories: adds 1 to the variable and returns its new value.
template <typename Category> Category next_category(Category& category) {
    category = static_cast<Category>(static_cast<int>(category) + 1);
    return category;
}

} // namespace qv

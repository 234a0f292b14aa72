#pragma once
/// \file
/// The error/warning test strings: per category, the texts its page lists as what was tested.
/// Rows 8 to 13 hold the names of the built-in script steps of that category; rows 2 to 7 and 14
/// hold built-in texts; rows 0 and 1 stay empty. Filled once at start-up, fixed afterwards.

#include "settings/categories.h"

#include <span>
#include <string>
#include <string_view>

namespace qv {

inline constexpr int EW_TEST_STRING_MAX = 18;

extern std::string TEST_STRINGS_ew[EW_SIZE][EW_TEST_STRING_MAX];
extern int ew_test_string_count[EW_SIZE];

/// One built-in test text of a category.
struct EwBuiltinTest {
    int category;
    std::string_view text;
};
/// The built-in texts of categories 2, 3, 4, 5, 6, 7 and 14 (6, 1, 1, 1, 1, 1 and 16 of them),
/// grouped by category in that order.
extern const std::span<const EwBuiltinTest> ew_builtin_tests;

/// A step name and its category, as the step table gives them.
struct EwStepName {
    std::string_view name;
    int category;
};

/// Empties the table, appends for each category from HAS_HALT to USES_SQL (ascending) the names
/// of `steps` of that category in the given order, then fills rows 2 to 7 and 14 from
/// `ew_builtin_tests`. A 19th name for one category is error 825 (fatal). Prints nothing otherwise.
void fill_ew_test_strings(std::span<const EwStepName> steps);

/// `fill_ew_test_strings` over the first `row_count` rows of the built-in step table
/// (`step_lookup`). Defined with the project reader, which links the model.
void init_ew_test_strings(int row_count);

} // namespace qv

#pragma once
/// \file
/// The built-in script-step table: 47 rows of FileMaker Pro step names, each with its parameter
/// kind and error/warning category. A row's step id is its index; 47 means "no row". Look-up is by
/// the exact name as a report's "Command" element gives it.

#include <string>
#include <string_view>

namespace qv {

inline constexpr int STEP_TABLE_ROWS = 47;
inline constexpr int NO_STEP_ID = 47;

struct StepTableEntry {
    std::string_view name;
    int step_id;
    int param_kind;
    int category;
};

struct StepLookup {
    int row_count;
    const StepTableEntry* rows;
};

/// The search record over the built-in table; `row_count` is 47.
extern const StepLookup step_lookup;

/// The row whose name equals `name` exactly, or null.
const StepTableEntry* find_step(std::string_view name);

} // namespace qv

/*
 * Defines the built-in table of 47 FileMaker Pro script steps and two ways to reach it.
 * `step_lookup` gives a row count and pointer for code that walks the rows, and `find_step` looks
 * a row up by exact name. Each row's step id equals its index, 0 to 46, so `NO_STEP_ID` 47 names
 * no row. The look-up map is built on the first call and points into the constant table, whose
 * names are string literals that live for the whole program.
 */
#include "model/step_table.h"

#include "settings/categories.h"

#include <array>
#include <string_view>
#include <unordered_map>

namespace qv {

namespace {

// FileMaker Pro script steps that the readers classify. Parameter kinds: 1 the comment step,
// 2/4/5/7/10/11/13/16 steps whose first field parameter is held back (see set_step_command).
// Rows not named for a kind or category are ordinary steps (kind 0, category 0).
constexpr std::array<StepTableEntry, STEP_TABLE_ROWS> step_rows = {{
    {"# ", 0, 1, NO_ERR},
    {"Perform Script", 1, 0, NO_ERR},
    {"Exit Script", 2, 0, NO_ERR},
    {"Halt Script", 3, 0, HAS_HALT},
    {"Allow User Abort", 4, 0, NO_ERR},
    {"Set Error Capture", 5, 0, NO_ERR},
    {"Go to Layout", 6, 0, NO_ERR},
    {"Go to Related Record", 7, 0, NO_ERR},
    {"Go to Field", 8, 7, LAY_DEP},
    {"Check Selection", 9, 2, LAY_DEP},
    {"Cut", 10, 4, LAY_DEP},
    {"Copy", 11, 0, LAY_DEP},
    {"Paste", 12, 5, LAY_DEP},
    {"Clear", 13, 5, LAY_DEP},
    {"Select All", 14, 0, LAY_DEP},
    {"Set Field", 15, 16, NO_ERR},
    {"Set Next Serial Value", 16, 16, NO_ERR},
    {"Insert Text", 17, 11, LAY_DEP},
    {"Insert Calculated Result", 18, 10, LAY_DEP},
    {"Insert from Index", 19, 5, LAY_DEP},
    {"Insert from Last Record", 20, 5, LAY_DEP},
    {"Insert Current Date", 21, 5, LAY_DEP},
    {"Insert Current Time", 22, 5, LAY_DEP},
    {"Insert Current User Name", 23, 5, LAY_DEP},
    {"Insert Picture", 24, 0, LAY_DEP},
    {"Insert QuickTime", 25, 0, LAY_DEP},
    {"Insert Object", 26, 0, WIN_DEP},
    {"Update Link", 27, 0, WIN_DEP},
    {"Replace", 28, 13, LAY_DEP},
    {"Replace Contents", 29, 13, LAY_DEP},
    {"Delete Record/Request", 30, 0, HAS_DEL},
    {"Delete Portal Row", 31, 0, HAS_DEL},
    {"Delete All Records", 32, 0, HAS_DEL},
    {"Revert Record/Request", 33, 0, HAS_DEL},
    {"Page Setup", 34, 0, MAC_DEP},
    {"Print Setup", 35, 0, WIN_DEP},
    {"Set Multi-User", 36, 0, MAC_DEP},
    {"Open URL", 37, 0, WIN_DEP},
    {"Dial Phone", 38, 0, WIN_DEP},
    {"Send Apple Event", 39, 0, MAC_DEP},
    {"Send DDE Execute", 40, 0, WIN_DEP},
    {"Send Message", 41, 0, WIN_DEP},
    {"Perform AppleScript", 42, 0, MAC_DEP},
    {"Execute SQL", 43, 0, USES_SQL},
    {"Speak", 44, 0, MAC_DEP},
    {"Quit Application", 45, 0, MAC_DEP},
    {"Exit Application", 46, 0, HAS_HALT},
}};

} // namespace

// `data()` of a constexpr namespace-scope array stays valid for the program's whole run.
const StepLookup step_lookup = {STEP_TABLE_ROWS, step_rows.data()};

const StepTableEntry* find_step(std::string_view name) {
    // Built once, on the first call, as the language does for function-local statics; later calls
    // only search it.
    static const std::unordered_map<std::string_view, const StepTableEntry*> by_name = [] {
        std::unordered_map<std::string_view, const StepTableEntry*> map;
        // `emplace` keeps the first row for a repeated name, and the key views the row's own name
        // rather than a copy.
        for (const StepTableEntry& row : step_rows)
            map.emplace(row.name, &row);
        return map;
    }();
    const auto it = by_name.find(name);
    // Matching is exact and case-sensitive: "set field" finds no row.
    return it == by_name.end() ? nullptr : it->second;
}

} // namespace qv

/*
 * Builds the per-category test-string table. `fill_ew_test_strings` empties it, copies the step
 * names into their categories' rows, then tops up fixed rows from the built-in texts. Each row's
 * count is the number of slots in use, starting from index 0.
 */
#include "settings/test_strings.h"

#include "diagnostics/reporter.h"
#include "settings/tables.h"

#include <array>

namespace qv {

std::string TEST_STRINGS_ew[EW_SIZE][EW_TEST_STRING_MAX];
int ew_test_string_count[EW_SIZE] = {};

namespace {

// What each category with built-in texts looks for. Fatal errors start with the four
// missing-object markers in plain form.
constexpr std::array<EwBuiltinTest, 27> builtin_tests = {{
    {SCR_ERR, "<unknown>"},
    {SCR_ERR, "<File Missing>"},
    {SCR_ERR, "<Field Missing>"},
    {SCR_ERR, "<Relationship Missing>"},
    {SCR_ERR, "missing script"},
    {SCR_ERR, "missing layout"},
    {FILE_MISSG, "reference to a file not in the project"},
    {USES_IP, "IP address"},
    {LDG_TRLG_BLNK, "leading or trailing blank in a name"},
    {EMB_PER, "period in a name"},
    {PARAM_MISSG, "missing optional step parameter"},
    {MT_TEST, "=\"\""},
    {MT_TEST, "= \"\""},
    {MT_TEST, "=\"\" "},
    {MT_TEST, "= \"\" "},
    {MT_TEST, "<>\"\""},
    {MT_TEST, "<> \"\""},
    {MT_TEST, "<>\"\" "},
    {MT_TEST, "<> \"\" "},
    {MT_TEST, "\"\"="},
    {MT_TEST, "\"\" ="},
    {MT_TEST, "\"\"<>"},
    {MT_TEST, "\"\" <>"},
    {MT_TEST, "IsEmpty("},
    {MT_TEST, "IsEmpty ("},
    {MT_TEST, "Length("},
    {MT_TEST, "Length ("},
}};

/// How many built-in texts each category's row receives.
struct BuiltinRow {
    int category;
    int count;
};
// The counts sum to 27, the size of `builtin_tests`, and each one equals how many texts that
// category has there.
constexpr std::array<BuiltinRow, 7> builtin_rows = {{
    {SCR_ERR, 6},
    {FILE_MISSG, 1},
    {USES_IP, 1},
    {LDG_TRLG_BLNK, 1},
    {EMB_PER, 1},
    {PARAM_MISSG, 1},
    {MT_TEST, 16},
}};

// Empties every slot, not only the counted ones, so a second fill starts from a clean table.
void clear_test_strings() {
    for (int c = 0; c < EW_SIZE; ++c) {
        for (std::string& text : TEST_STRINGS_ew[c])
            text.clear();
        ew_test_string_count[c] = 0;
    }
}

} // namespace

const std::span<const EwBuiltinTest> ew_builtin_tests = builtin_tests;

void fill_ew_test_strings(std::span<const EwStepName> steps) {
    clear_test_strings();
    // Categories are taken in ascending order and every step is scanned for each one, so a row
    // keeps the steps in their given order.
    for (int c = HAS_HALT; c <= USES_SQL; ++c) {
        for (const EwStepName& step : steps) {
            if (step.category != c)
                continue;
            int& count = ew_test_string_count[c];
            // The check comes before the write: after 18 names the row is full, and the 19th name
            // finds the count at 18.
            if (count == EW_TEST_STRING_MAX) {
                report_err_warn(825, std::to_string(EW_TEST_STRING_MAX),
                                std::string(ew_code_names[c]), empty_string);
                return; // 825 ends the run; never write past the row
            }
            TEST_STRINGS_ew[c][count++] = step.name;
        }
    }
    for (const BuiltinRow& row : builtin_rows) {
        // `count` is not reset here, so `row.count` caps the row's total: any step names already
        // in a row leave room for fewer built-in texts.
        int& count = ew_test_string_count[row.category];
        for (const EwBuiltinTest& test : ew_builtin_tests) {
            if (count == row.count)
                break;
            if (test.category == row.category)
                TEST_STRINGS_ew[row.category][count++] = test.text;
        }
    }
}

} // namespace qv

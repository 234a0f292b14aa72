/*
 * Checks the per-category tables of test strings. init_ew_test_strings loads the built-in set, and
 * each category gets its expected count with empty slots after it. fill_ew_test_strings puts step
 * names into their categories in input order. A death test shows that 19 names for one category
 * end the run with error 825.
 */
#include "model/step_table.h"
#include "settings/categories.h"
#include "settings/tables.h"
#include "settings/test_strings.h"
#include "tests/project/project_fixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qv::test {
namespace {

TEST(TestStrings, BuiltInTablesFillEachRowWithItsCount) {
    init_ew_test_strings(step_lookup.row_count);
    // Expected counts in category order; every slot at or past a category's count must be empty.
    const int expected[EW_SIZE] = {0, 0, 6, 1, 1, 1, 1, 1, 2, 18, 4, 6, 7, 1, 16};
    for (int c = 0; c < EW_SIZE; ++c) {
        EXPECT_EQ(ew_test_string_count[c], expected[c]) << ew_code_names[c];
        for (int i = 0; i < EW_TEST_STRING_MAX; ++i)
            EXPECT_EQ(TEST_STRINGS_ew[c][i].empty(), i >= expected[c])
                << ew_code_names[c] << " " << i;
    }
    // Fatal errors start with the four missing-object markers in plain form.
    EXPECT_EQ(TEST_STRINGS_ew[SCR_ERR][0], "<unknown>");
    EXPECT_EQ(TEST_STRINGS_ew[SCR_ERR][1], "<File Missing>");
    EXPECT_EQ(TEST_STRINGS_ew[SCR_ERR][2], "<Field Missing>");
    EXPECT_EQ(TEST_STRINGS_ew[SCR_ERR][3], "<Relationship Missing>");
    // One of the empty-string tests is an equals sign, two double quotes and a blank.
    bool found = false;
    // Only the filled part of the row is searched.
    for (int i = 0; i < ew_test_string_count[MT_TEST]; ++i)
        found = found || TEST_STRINGS_ew[MT_TEST][i] == "=\"\" ";
    EXPECT_TRUE(found);
}

TEST(TestStrings, StepNamesGoToTheirCategoriesInTableOrder) {
    const std::vector<EwStepName> steps = {
        {"Delete Record/Request", HAS_DEL}, {"Halt Script", HAS_HALT}, {"Go to Layout", NO_ERR},
        {"Delete All Records", HAS_DEL},    {"Open URL", WIN_DEP},     {"Found", FOUND_IT},
    };
    // A stale entry past the new count must be cleared by the fill.
    TEST_STRINGS_ew[HAS_DEL][5] = "stale";
    fill_ew_test_strings(steps);
    EXPECT_EQ(ew_test_string_count[HAS_HALT], 1);
    EXPECT_EQ(TEST_STRINGS_ew[HAS_HALT][0], "Halt Script");
    ASSERT_EQ(ew_test_string_count[HAS_DEL], 2);
    EXPECT_EQ(TEST_STRINGS_ew[HAS_DEL][0], "Delete Record/Request");
    EXPECT_EQ(TEST_STRINGS_ew[HAS_DEL][1], "Delete All Records");
    EXPECT_EQ(TEST_STRINGS_ew[HAS_DEL][5], "");
    EXPECT_EQ(ew_test_string_count[WIN_DEP], 1);
    // Steps tagged NO_ERR or FOUND_IT add no entries, and LAY_DEP got no steps at all.
    EXPECT_EQ(ew_test_string_count[NO_ERR], 0); // rows 0 and 1 stay empty
    EXPECT_EQ(ew_test_string_count[FOUND_IT], 0);
    EXPECT_EQ(ew_test_string_count[LAY_DEP], 0);
}

using TestStringsOverflow = ProjectFolderTest;

TEST_F(TestStringsOverflow, NineteenNamesOfOneCategoryAreFatalError825) {
    // Static so that the lambda, which captures nothing, can still reach the names inside the
    // child.
    static std::vector<std::string> names;
    names.clear();
    for (int i = 1; i <= 19; ++i)
        names.push_back("Step " + std::to_string(i));
    EXPECT_EXIT(run_captured([] {
                    std::vector<EwStepName> steps;
                    for (const std::string& name : names)
                        steps.push_back({name, MAC_DEP});
                    fill_ew_test_strings(steps);
                    std::exit(0);
                }),
                ::testing::ExitedWithCode(1), "");
    // The message names the row width of 18, goes to the error stream, and leaves only the fatal
    // notice on standard output.
    EXPECT_EQ(child_err(),
              "\n*** Error 825: table width of 18 for \"TEST_STRINGS_ew\" for error code: "
              "MAC_DEP exceeds maximum.\n");
    EXPECT_EQ(child_out(), fatal_notice);
    EXPECT_EQ(child_error_count(), "1");
}

} // namespace
} // namespace qv::test

// One reset for the program-wide state of every layer this binary links.

#include "diagnostics/program_state.h"
#include "diagnostics/progress.h"
#include "diagnostics/reporter.h"
#include "model/file_actions.h"
#include "model/fmp_file.h"
#include "model/search_counts.h"
#include "reader/elements.h"
#include "settings/categories.h"
#include "settings/program_sets.h"
#include "settings/project_settings.h"
#include "settings/run_state.h"

#include <gtest/gtest.h>
#include <string>

namespace qv {
namespace {

// GCC's null-pointer check misreads the address of another file's thread-local after a call here
// (the run reads the right value); the one read that the check trips on goes through this.
[[gnu::no_sanitize_undefined]] int current_step_indent() {
    return step_indent_level;
}

TEST(ProgramState, OneResetClearsEveryLayer) {
    report_root = "/somewhere";
    category_enabled[SCR_ERR] = true;
    pass_number = 2;
    steps_read = 7;
    ew_occurrence_totals[SCR_ERR] = 3;
    tree_insert_strings(encodings_used, "&#233;");
    FmpFile* file = insert_file("Sales", 1);
    count_search_hit(0, file, HIT_FIELD_NAME);
    file_action_choice = FileAction::WriteDetailPages;
    step_indent_level = 4;
    error_count = 2;
    warning_count = 1;
    progress_count = 5;

    reset_program_state();

    EXPECT_EQ(report_root, "");
    EXPECT_FALSE(category_enabled[SCR_ERR]);
    EXPECT_EQ(pass_number, 1);
    EXPECT_EQ(steps_read, 0);
    EXPECT_EQ(ew_occurrence_totals[SCR_ERR], 0);
    EXPECT_EQ(encodings_used.node_count, 0);
    EXPECT_EQ(file_tree_root, nullptr);
    EXPECT_EQ(search_total_hits[0], 0);
    EXPECT_EQ(file_action_choice, FileAction::None);
    EXPECT_EQ(current_step_indent(), 0);
    EXPECT_EQ(error_count, 0);
    EXPECT_EQ(warning_count, 0);
    EXPECT_EQ(progress_count, 0);
}

TEST(ProgramState, ResetsRunHighestLayerFirstAndOnce) {
    static std::string order;
    order.clear();
    register_state_reset(StateLayer::settings, [] { order += "s"; });
    register_state_reset(StateLayer::reader, [] { order += "r"; });
    void (*model_reset)() = [] { order += "m"; };
    register_state_reset(StateLayer::model, model_reset);
    register_state_reset(StateLayer::model, model_reset);
    reset_program_state();
    EXPECT_EQ(order, "rms");
}

} // namespace
} // namespace qv

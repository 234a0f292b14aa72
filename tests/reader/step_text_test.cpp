/*
 * Tests the step helpers of the script reader on a hand-built model. set_step_command sets a
 * ScriptStep's flags and text columns from its command text. add_step_reference either holds a
 * referenced field or writes the reference at once. emit_step_field_param writes the held field
 * and records it in the script's set or used lists. match_step_search_terms and reset_step work on
 * the same step. Every test starts from file Alpha with script 1 and field 7, with SCR_ERR,
 * LAY_DEP and HAS_HALT on.
 */
#include "reader/step_text.h"
#include "tests/support/model/model_fixture.h"

namespace qv::test {
namespace {

class StepTest : public ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        list_files("Alpha");
        alpha = file("Alpha");
        script = add_script(alpha, "Script", 1);
        field = add_field(alpha, "Field", 7);
        category_enabled[SCR_ERR] = true;
        category_enabled[LAY_DEP] = true;
        category_enabled[HAS_HALT] = true;
    }

    // Builds a FIELD_REF into Alpha; ID 7 finds the fixture's field, while ID 99 finds none and
    // stands for a missing field.
    ObjectRef field_ref(std::int64_t id, const std::string& name) const {
        ObjectRef r;
        r.ref_type = FIELD_REF;
        r.FileName = "Alpha";
        r.Name = name;
        r.ID = id;
        return r;
    }

    // These are the two lists emit_step_field_param fills, so one step adds to sets(), uses() or
    // both.
    int sets() const { return script->script_set_fields->count(); }
    int uses() const { return script->script_used_fields->count(); }

    FmpFile* alpha = nullptr;
    ScriptObject* script = nullptr;
    FieldObject* field = nullptr;
    // GoogleTest builds a new fixture for each test, so every test starts with a
    // default-constructed step.
    ScriptStep step;
};

TEST_F(StepTest, SetFieldHoldsItsFieldAndSetsItAfterTheFirstParameter) {
    set_step_command(step, script, "Set Field");
    EXPECT_EQ(step.param_kind, 16);
    EXPECT_TRUE(step.takes_field);
    EXPECT_FALSE(step.always_set);
    EXPECT_EQ(step.first, "Set Field");
    // While a field is only held, nothing is written yet, so the returned triple is empty.
    const TextTriple held = add_step_reference(step, script, field_ref(7, "Field"));
    EXPECT_EQ(held, TextTriple());
    EXPECT_TRUE(step.field_held);
    // With after_first_param set, the field counts as set, not used: the third column becomes the
    // command, then the field name, then the pending "[" text.
    step.after_first_param = true; // the ", " chunk after the field parameter
    step.pending_text = "[";
    emit_step_field_param(step, script);
    EXPECT_TRUE(step.param_written);
    EXPECT_FALSE(step.first_param);
    EXPECT_EQ(step.third, "Set FieldField[");
    EXPECT_EQ(sets(), 1);
    EXPECT_EQ(uses(), 0);
    // param_written already being true keeps the text and counts unchanged.
    emit_step_field_param(step, script); // once per step
    EXPECT_EQ(step.third, "Set FieldField[");
}

// The same field, emitted without the ", " chunk after it, lands in the used list instead of the
// set list.
TEST_F(StepTest, SetFieldWithoutTheCommaChunkUsesTheField) {
    set_step_command(step, script, "Set Field");
    add_step_reference(step, script, field_ref(7, "Field"));
    emit_step_field_param(step, script);
    EXPECT_EQ(sets(), 0);
    EXPECT_EQ(uses(), 1);
}

TEST_F(StepTest, CutSetsAndUsesItsFieldAndIsLayoutDependent) {
    set_step_command(step, script, "Cut");
    // Both flags are on, so a single emit adds the field to the set and the used lists. Category
    // LAY_DEP wraps the first column in a hasLayoutCode span and leaves the bare command in the
    // second.
    EXPECT_TRUE(step.always_set && step.also_use);
    EXPECT_EQ(step.category, LAY_DEP);
    EXPECT_EQ(step.first, "<span class=\"hasLayoutCode\">\nCut</span>");
    EXPECT_EQ(step.second, "Cut");
    EXPECT_EQ(script->ew_count(LAY_DEP), 1);
    EXPECT_EQ(script->first_category(), LAY_DEP);
    add_step_reference(step, script, field_ref(7, "Field"));
    emit_step_field_param(step, script);
    EXPECT_EQ(sets(), 1);
    EXPECT_EQ(uses(), 1);
}

// Field 99 is absent from Alpha, so the step records one SCR_ERR entry. The name is wrapped in a
// scripterror span in the first column and left plain in the third.
TEST_F(StepTest, CutOfAMissingFieldRecordsTheMissOnce) {
    set_step_command(step, script, "Cut");
    add_step_reference(step, script, field_ref(99, "Gone"));
    emit_step_field_param(step, script);
    EXPECT_EQ(script->ew_count(SCR_ERR), 1);
    ASSERT_TRUE(script->ew_entries());
    EXPECT_EQ(script->ew_entries()->count(), 1);
    EXPECT_EQ(step.third, "CutGone");
    EXPECT_NE(step.first.find("<span class=\"scripterror\">\nGone</span>"), std::string::npos);
}

TEST_F(StepTest, CommentStepOpensItsSpanAndIsSearchedOnlyWhenAsked) {
    search_strings[0] = "note";
    search_count = 1;
    set_step_command(step, script, "# ");
    append_step_text(step, TextTriple("a note"));
    EXPECT_TRUE(step.comment);
    EXPECT_EQ(step.first, "<span class=\"comment\">\n# a note");
    // search_comments is still off at this call, so the comment's text adds no hit.
    match_step_search_terms(step, script);
    EXPECT_EQ(script->term_hits.statement_hits(0), 0);
    search_comments = true;
    match_step_search_terms(step, script);
    match_step_search_terms(step, script);
    EXPECT_EQ(script->term_hits.statement_hits(0), 2);
    EXPECT_TRUE(script->term_hits.found(0));
    ASSERT_TRUE(script->term_hits.lines(0));
    // Two matches count two statement hits but store the one line once. The file-level body count
    // for the term is 1.
    EXPECT_EQ(script->term_hits.lines(0)->count(), 1); // the same line is kept once
    EXPECT_EQ(alpha->term_script_body_hits[0], 1);
}

TEST_F(StepTest, CategoryStepIsWrappedAndRecordedOnlyWhileItsCategoryIsOn) {
    set_step_command(step, script, "Halt Script");
    EXPECT_EQ(step.first, "<span class=\"hasHalt\">\nHalt Script</span>");
    EXPECT_EQ(script->ew_count(HAS_HALT), 1);
    EXPECT_EQ(alpha->ew_occurrences[HAS_HALT], 1);
    EXPECT_TRUE(alpha->script_tree.ew_flags[HAS_HALT]);
    category_enabled[HAS_HALT] = false;
    // With HAS_HALT switched off, the step text is still wrapped in its span, but the script's
    // count stays at 1.
    reset_step(step);
    set_step_command(step, script, "Halt Script");
    EXPECT_EQ(step.first, "<span class=\"hasHalt\">\nHalt Script</span>");
    EXPECT_EQ(script->ew_count(HAS_HALT), 1);
}

TEST_F(StepTest, UnknownCommandHasNoRowAndResetRestoresTheStart) {
    // Lowercase text does not match "Set Field", so the step takes no parameter kind and its first
    // column keeps the raw text.
    set_step_command(step, script, "set field");
    EXPECT_EQ(step.step_id, 47);
    EXPECT_EQ(step.param_kind, 0);
    EXPECT_EQ(step.first, "set field");
    step.field_held = true;
    step.pending_text = "x";
    // reset_step clears the flags and texts but keeps step_id as it was.
    reset_step(step);
    EXPECT_TRUE(step.first_param);
    EXPECT_FALSE(step.field_held || step.comment || step.param_written);
    EXPECT_TRUE(step.command.empty() && step.pending_text.empty() && step.first.empty());
    EXPECT_EQ(step.step_id, 47);
}

TEST_F(StepTest, FunctionReferenceBeforeAnyFieldWritesTheParameter) {
    set_step_command(step, script, "Set Field");
    ObjectRef fn;
    fn.ref_type = FUNCTION_REF;
    fn.Name = "Get";
    // A function reference arriving before any field writes the parameter at once and returns its
    // name. The field that follows is no longer held; it is written directly and counted as a use.
    EXPECT_EQ(add_step_reference(step, script, fn), TextTriple("Get"));
    EXPECT_TRUE(step.param_written);
    EXPECT_FALSE(step.first_param);
    EXPECT_EQ(add_step_reference(step, script, field_ref(7, "Field")).third, "Field");
    EXPECT_EQ(uses(), 1);
}

} // namespace
} // namespace qv::test

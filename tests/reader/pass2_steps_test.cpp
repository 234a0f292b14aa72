// Pass 2 over script bodies: indentation, classification through the step table, counting, script
// texts, separators and the search of steps and formulas.

#include "tests/support/reader/pass2_fixture.h"

namespace qv::test {
namespace {

class Pass2Steps : public Pass2Project {
  protected:
    /// The indentation level of each line of a script's text (pairs of "&nbsp;" at its start).
    std::vector<int> levels(const ScriptObject* s) {
        // Lines end in "<br/>\n" (six characters), which is why the next line starts at end + 6.
        std::vector<int> result;
        const std::string& text = *s->script_text;
        std::size_t start = 0;
        for (std::size_t end = text.find("<br/>\n"); end != std::string::npos;
             start = end + 6, end = text.find("<br/>\n", start)) {
            const std::string line = text.substr(start, end - start);
            // A script text ends with an extra "<br/>\n" after its last line. For example,
            // "Beep<br/>\n<br/>\n" gives the lines "Beep" and "", and the empty one is skipped
            // here.
            if (line.empty())
                continue; // the closing "<br/>\n"
            int n = 0;
            // "&nbsp;" is six characters and one level is two of them, hence `n / 2`. A compare
            // that runs past the end of the line fails, so the loop stops there.
            while (line.compare(n * 6, 6, "&nbsp;") == 0)
                ++n;
            result.push_back(n / 2);
        }
        return result;
    }

    // Builds a project with the single file Main. A FieldCatalog is written before the scripts
    // only when field markup is given.
    void one_file_with_scripts(const std::string& scripts, const std::string& fields = "") {
        list_files({"Main"});
        write_report("main.xml", "Main",
                     (fields.empty() ? "" : catalog("FieldCatalog", fields)) +
                         catalog("ScriptCatalog", scripts));
        run_passes();
    }
};

// An inner step sits one level in. Else and End If return to the If's level, and Loop nests
// exactly like If.
TEST_F(Pass2Steps, IfElseAndLoopIndentTheirInnerSteps) {
    one_file_with_scripts(
        script_element("A", 1,
                       step("If") + step("Beep") + step("Else") + step("Beep") + step("End If")) +
        script_element("B", 2,
                       step("Loop") + step("If") + step("Exit Loop If") + step("End If") +
                           step("End Loop")));
    EXPECT_EQ(levels(script("Main", 1)), (std::vector<int>{0, 1, 0, 1, 0}));
    EXPECT_EQ(levels(script("Main", 2)), (std::vector<int>{0, 1, 2, 1, 0}));
}

// Each script begins at level 0. A script's text does not carry on an If left open by the script
// before it.
TEST_F(Pass2Steps, EachScriptStartsAtTheLeftMargin) {
    list_files({"A", "B"});
    write_report(
        "a.xml", "A",
        catalog("ScriptCatalog", script_element("Open", 1, step("If") + step("Beep")) +
                                     script_element("Next", 2, step("Beep") + step("End If")) +
                                     script_element("Last", 3, step("If"))));
    // The unclosed If of the last script of file A does not indent file B either.
    write_report("b.xml", "B", catalog("ScriptCatalog", script_element("Later", 1, step("Beep"))));
    run_passes();
    EXPECT_EQ(levels(script("A", 1)), (std::vector<int>{0, 1}));
    // The End If with no open If is shown at level 0, the same as Beep.
    EXPECT_EQ(levels(script("A", 2)), (std::vector<int>{0, 0}));
    EXPECT_EQ(levels(script("B", 1)), (std::vector<int>{0}));
}

// Twelve nested Ifs are followed by a Beep, twelve End Ifs, one extra End If and a Beep. The shown
// level is capped at 10: the Ifs run 0..10,10, the Beep 10, the End Ifs 10,10,9..0, then 0 and 0.
TEST_F(Pass2Steps, DeepNestingIsShownAtTenLevelsAndUnwindsToZero) {
    std::string steps;
    for (int i = 0; i < 12; ++i)
        steps += step("If");
    steps += step("Beep");
    for (int i = 0; i < 12; ++i)
        steps += step("End If");
    steps += step("End If") + step("Beep");
    one_file_with_scripts(script_element("Deep", 1, steps));
    std::vector<int> expected;
    // The i-th If is shown at min(i, 10).
    for (int i = 0; i < 12; ++i)
        expected.push_back(std::min(i, 10));
    expected.push_back(10);
    // Each End If is shown at the level of its own If, counting down from 11.
    for (int i = 11; i >= 0; --i)
        expected.push_back(std::min(i, 10));
    expected.push_back(0); // a surplus End If stays at 0
    expected.push_back(0);
    EXPECT_EQ(levels(script("Main", 1)), expected);
}

// The empty step repeats the effect of the previous command, If, so it sits at level 1 and raises
// the Beep to level 2.
TEST_F(Pass2Steps, StepWithoutCommandMovesTheLevelAsThePreviousCommand) {
    one_file_with_scripts(script_element("A", 1, step("If") + "<Step></Step>" + step("Beep")));
    EXPECT_EQ(levels(script("Main", 1)), (std::vector<int>{0, 1, 2}));
}

// Classification goes through the step table. The lookup is sensitive to letter case, so "halt
// script" stays unclassified and unmarked. A comment step is wrapped in a comment span that ends
// in its own "\n".
TEST_F(Pass2Steps, StepsAreClassifiedThroughTheStepTable) {
    struct Case {
        std::string command;
        std::string first_text;
        int category;
    };
    const std::vector<Case> cases = {
        {"Beep", "Beep", NO_ERR},
        {"Halt Script", "<span class=\"hasHalt\">\nHalt Script</span>", HAS_HALT},
        {"Copy", "<span class=\"hasLayoutCode\">\nCopy</span>", LAY_DEP},
        {"Delete All Records", "<span class=\"hasDelete\">\nDelete All Records</span>", HAS_DEL},
        {"Speak", "<span class=\"hasPlatformCode\">\nSpeak</span>", MAC_DEP},
        {"Open URL", "<span class=\"hasPlatformCode\">\nOpen URL</span>", WIN_DEP},
        {"Execute SQL", "<span class=\"hasSQLCode\">\nExecute SQL</span>", USES_SQL},
        {"halt script", "halt script", NO_ERR},
        {"# ", "<span class=\"comment\">\n# </span>\n", NO_ERR},
    };
    std::string scripts;
    for (std::size_t i = 0; i < cases.size(); ++i)
        scripts += script_element("S" + std::to_string(i), static_cast<int>(i) + 1,
                                  step(cases[i].command));
    one_file_with_scripts(scripts);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const ScriptObject* s = script("Main", static_cast<int>(i) + 1);
        // The text of a one-step script is the step's text, its line break, and the closing line
        // break.
        EXPECT_EQ(*s->script_text, cases[i].first_text + "<br/>\n<br/>\n") << cases[i].command;
        // The categories HAS_HALT through USES_SQL are checked as a run of consecutive values. The
        // case's own category must have exactly one occurrence and every other category none.
        for (int c = HAS_HALT; c <= USES_SQL; ++c)
            EXPECT_EQ(s->ew_count(c), c == cases[i].category ? 1 : 0)
                << cases[i].command << " category " << c;
    }
}

// File A spreads its scripts over two ScriptCatalogs, and file B has one script with no steps.
TEST_F(Pass2Steps, StepsAreCountedPerScriptFileAndRun) {
    list_files({"A", "B"});
    write_report("a.xml", "A",
                 catalog("ScriptCatalog", script_element("One", 1, step("Beep") + step("# ")) +
                                              script_element("Two", 2, step("Beep"))) +
                     catalog("ScriptCatalog", script_element("Three", 3, step("Beep"))));
    write_report("b.xml", "B", catalog("ScriptCatalog", script_element("Empty", 1, "")));
    run_passes();

    // Comment steps count as steps.
    EXPECT_EQ(script("A", 1)->step_count, 2);
    EXPECT_EQ(script("A", 2)->step_count, 1);
    EXPECT_EQ(file("A")->script_step_count, 4);
    // The script-line count holds the steps of the file's last script catalog; the run total all.
    EXPECT_EQ(file("A")->script_line_count, 1);
    // `steps_read` totals the whole run. `file_steps_read` is 0 once the run has ended.
    EXPECT_EQ(steps_read, 4);
    EXPECT_EQ(file_steps_read, 0);
    EXPECT_TRUE(file("A")->script_text_seen);
    // B's only script has no steps, so B never sees script text.
    EXPECT_FALSE(file("B")->script_text_seen);
    EXPECT_EQ(file("B")->script_step_count, 0);
}

TEST_F(Pass2Steps, ScriptTextAndSeparators) {
    // The separator cases: "-" with no steps is a separator, but "-" with a step is not. "A" is
    // not. " x", "&amp;x" and the empty name are.
    one_file_with_scripts(script_element("Two", 1, step("Beep") + step("Beep", chunk(" [ 2 ]"))) +
                          script_element("-", 2, "") + script_element("-", 3, step("Beep")) +
                          script_element("A", 4, "") + script_element(" x", 5, "") +
                          script_element("&amp;x", 6, "") + script_element("", 7, ""));
    // A chunk is appended directly after its command.
    EXPECT_EQ(*script("Main", 1)->script_text, "Beep<br/>\nBeep [ 2 ]<br/>\n<br/>\n");
    EXPECT_TRUE(script("Main", 2)->is_separator);
    EXPECT_FALSE(script("Main", 3)->is_separator);
    EXPECT_FALSE(script("Main", 4)->is_separator);
    EXPECT_TRUE(script("Main", 5)->is_separator);
    EXPECT_TRUE(script("Main", 6)->is_separator);
    EXPECT_TRUE(script("Main", 7)->is_separator);
    // A script with no steps has only the closing line break as its text.
    EXPECT_EQ(*script("Main", 2)->script_text, "<br/>\n");
}

// "Program: <unknown>" is accepted as the Send Message placeholder but counts as a script error in
// any other step. A step holding two markers still counts one error.
TEST_F(Pass2Steps, MarkersInChunksAndTheSendMessagePlaceholder) {
    one_file_with_scripts(
        script_element("Msg", 1, step("Send Message", chunk("[ Program: &lt;unknown&gt; ]"))) +
        script_element("Other", 2, step("Beep", chunk(" Program: &lt;unknown&gt;"))) +
        script_element("Two", 3, step("Beep", chunk(" &lt;Field Missing&gt; &lt;unknown&gt;"))));
    EXPECT_EQ(script("Main", 1)->ew_count(SCR_ERR), 0);
    EXPECT_EQ(script("Main", 2)->ew_count(SCR_ERR), 1);
    const ScriptObject* two = script("Main", 3);
    EXPECT_EQ(two->ew_count(SCR_ERR), 1);
    ASSERT_TRUE(two->ew_entries());
    EXPECT_EQ(two->ew_entries()->begin()->code,
              0); // "&lt;unknown&gt;" comes first in the marker order
    // Only the "&lt;unknown&gt;" marker is wrapped in the scripterror span; "&lt;Field
    // Missing&gt;" is left as plain text.
    EXPECT_EQ(*two->script_text, "Beep &lt;Field Missing&gt; <span "
                                 "class=\"scripterror\">\n&lt;unknown&gt;</span><br/>\n<br/>\n");
}

TEST_F(Pass2Steps, MissingRelationshipOfAStepIsMarkedAtItsPlaceInTheStep) {
    one_file_with_scripts(script_element(
        "S", 1,
        step("Go to Related Record",
             chunk("[ ") + ref("RELATIONSHIP_REF", "Nope", 0, "Main") + chunk(" ]"))));
    const ScriptObject* s = script("Main", 1);
    EXPECT_EQ(s->ew_count(SCR_ERR), 1);
    // The missing relationship's entry carries code 999. Its name is marked inside the step's
    // text, between the two chunks.
    EXPECT_EQ(s->ew_entries()->begin()->code, 999);
    EXPECT_NE(
        s->ew_text(SCR_ERR).find("Go to Related Record[ <span class=\"scripterror\">\nNope</span>"),
        std::string::npos);
}

TEST_F(Pass2Steps, SearchTermsAreFoundInFormulasAndSteps) {
    list_files({"Main"});
    // Five terms are searched. "Total" and "total" differ only in case. "Hidden" appears only as
    // the name of a field used as a step parameter.
    search_strings[0] = "Total";
    search_strings[1] = "&lt;";
    search_strings[2] = "note";
    search_strings[3] = "Hidden";
    search_strings[4] = "total";
    search_count = 5;
    write_report(
        "main.xml", "Main",
        catalog("FieldCatalog", text_field("Hidden", 1) +
                                    calc_field("C", 2, chunk("Total &lt; 3 and Total")) +
                                    calc_field("D", 3, chunk("Other"))) +
            catalog(
                "ScriptCatalog",
                script_element("S", 1,
                               step("Beep", chunk(" Total")) + step("# ", chunk("a note")) +
                                   step("Set Field", chunk("[ ") + field_ref("Hidden", 1, "Main") +
                                                         chunk(" ]")))));
    run_passes();

    const FieldObject* c = field("Main", 2);
    EXPECT_TRUE(c->term_hits.in_calculation(0));
    EXPECT_TRUE(c->term_hits.in_calculation(1));  // "&lt;" matches the formula's "<"
    EXPECT_FALSE(c->term_hits.in_calculation(4)); // letter case counts
    EXPECT_FALSE(field("Main", 3)->term_hits.in_calculation(0));
    // C holds "Total" twice and counts as one field.
    EXPECT_EQ(file("Main")->term_field_calc_hits[0], 1); // once per field however often it occurs
    const ScriptObject* s = script("Main", 1);
    EXPECT_EQ(s->term_hits.statement_hits(0), 1);
    EXPECT_EQ(s->term_hits.statement_hits(2),
              0); // comment steps are not searched unless switched on
    EXPECT_EQ(s->term_hits.statement_hits(3),
              0); // the held field parameter is written after the search
}

// A script body that holds a term counts once, also when the script's name holds the term: "Add
// Part" (name and two steps), "Reorder" (one step), "Delete Part" (the name only).
TEST_F(Pass2Steps, BodyHoldingATermCountsAlsoWhenTheNameHoldsIt) {
    // For the term "Part", the expected counts are worked out here. Name hits: Add Part and Delete
    // Part, 2. Statement hits: two steps in Add Part and one in Reorder, 3. Body hits: one each
    // for Add Part and Reorder, 2, whatever the script's name.
    search_strings[0] = "Part";
    search_count = 1;
    one_file_with_scripts(
        script_element("Add Part", 1, step("Beep", chunk(" Part")) + step("Beep", chunk(" Part"))) +
        script_element("Reorder", 2, step("Beep", chunk(" Part"))) +
        script_element("Delete Part", 3, step("Beep")));
    EXPECT_EQ(search_script_name_hits[0], 2);
    EXPECT_EQ(search_script_statement_hits[0], 3);
    EXPECT_EQ(search_script_body_hits[0], 2);
    EXPECT_EQ(file("Main")->term_script_body_hits[0], 2);
}

TEST_F(Pass2Steps, CommentStepsAreSearchedWhenSwitchedOn) {
    // `search_comments` switches on searching inside comment steps, so the note in the "# " step
    // is counted.
    search_comments = true;
    search_strings[0] = "note";
    search_count = 1;
    one_file_with_scripts(script_element("S", 1, step("# ", chunk("a note"))));
    EXPECT_EQ(script("Main", 1)->term_hits.statement_hits(0), 1);
}

} // namespace
} // namespace qv::test

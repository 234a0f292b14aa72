// The cascade of script calls: lines, headings, the depth-limit note, the output limit with
// message 826, cycles, and a chain far deeper than any stack would allow.
#include "html/framework/panel_snippets.h"
#include "html/pages/details/cascade.h"
#include "html/pages/details/script_details.h"
#include "model/registration.h"
#include "settings/program_sets.h"
#include "settings/run_state.h"
#include "tests/support/console_capture.h"
#include "tests/support/model/model_fixture.h"

#include <gtest/gtest.h>
#include <sstream>

namespace qv {
namespace {

// Each test builds calls between Sales scripts and walks a cascade from one root; the globals
// output_limit and error_count are set or read across several runs within a single test.
class ScriptCascade : public test::ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        list_files("Sales");
        sales = file("Sales");
        sales->script_output = true;
        main = add_script(sales, "Main", 101);
        prepare = add_script(sales, "Prepare", 102);
        log = add_script(sales, "Log", 103);
        // Main, Prepare and Log are the file's first three scripts, so their anchors are 1_S1,
        // 1_S2 and 1_S3. The walk writes max_cascade_depth, a global, so each test starts it at 0.
        max_cascade_depth = 0;
    }
    void TearDown() override {
        // Cleared again so no later test sees the depth this one left behind.
        max_cascade_depth = 0;
        ModelTest::TearDown();
    }
    /// Writes `root`'s cascade; the two panels' texts land in `details` and `xref`.
    int cascade(ScriptObject* root) {
        // Both streams are emptied so that a second run in the same test is compared only with its
        // own output. The console capture collects the error messages the walk prints, such as
        // 826, into err.
        details.str("");
        xref.str("");
        test::ConsoleCapture console;
        const int count = write_script_cascade(*root, details, xref);
        err = console.err();
        return count;
    }
    static std::string line(ScriptObject* root, ScriptObject* s, int level) {
        return script_cascade_line(*root, *s, level);
    }
    static std::string limit_note() {
        std::ostringstream out;
        write_cascade_limit_note(out);
        return out.str();
    }
    static std::string more_note() {
        std::ostringstream out;
        write_more_refs_note(out);
        return out.str();
    }
    static int count_of(const std::string& text, const std::string& piece) {
        int n = 0;
        for (auto at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
            ++n;
        return n;
    }
    FmpFile* sales = nullptr;
    ScriptObject* main = nullptr;
    ScriptObject* prepare = nullptr;
    ScriptObject* log = nullptr;
    std::ostringstream details;
    std::ostringstream xref;
    std::string err;
};

// The span class is xref plus level + 1: level 1 gives xref2. The name links to the callee's
// anchor in the root's details panel, and the number links to the callee's own frameset.
TEST_F(ScriptCascade, LineOfOneCall) {
    EXPECT_EQ(
        line(main, prepare, 1),
        "\n<span class=\"xref2\">\n"
        "\n<a href=\"f1_S1_D.html#1_S2\" target=\"f1_Detl_Panel\"  class=\"slink_internal\">\n"
        "Prepare</a>\n"
        "<a href=\"../../../Details/File_1/Script/f1_S2.html\"\n target=\"f1_Detl_Xref_Panel\">\n"
        "(102)</a></span><br/>\n");
}

TEST_F(ScriptCascade, WorkedExampleRepeatsLinesButNotHeadings) {
    register_script_call(main, prepare);
    register_script_call(main, log);
    register_script_call(prepare, log);
    // Depth first, Log appears at level 2 under Prepare and again at level 1, giving three lines
    // below the root. Each script gets only one heading, the first time it is met. The expected
    // max_cascade_depth of 3 is the deepest level, 2, plus one, and the visited set is empty again
    // once the walk ends.
    EXPECT_EQ(cascade(main), 3);
    EXPECT_EQ(xref.str(), line(main, main, 0) + line(main, prepare, 1) + line(main, log, 2) +
                              line(main, log, 1));
    EXPECT_EQ(details.str(), script_heading(*main, *main) + script_heading(*main, *prepare) +
                                 script_heading(*main, *log));
    EXPECT_EQ(err, "");
    EXPECT_EQ(max_cascade_depth, 3);
    EXPECT_TRUE(cascade_visited.empty());
}

TEST_F(ScriptCascade, OutputLimitNotesEveryRefusedLineAndKeepsTheLevels) {
    register_script_call(main, prepare);
    register_script_call(main, log);
    register_script_call(prepare, log);
    output_limit = 1;
    // With a limit of 1, Prepare is accepted and the count stops at 1. Both Log lines are over the
    // limit: each is still written, followed by the limit note, and each prints one error 826.
    EXPECT_EQ(cascade(main), 1);
    // After the limit the level still falls back: Log's second line stands at level 1 again.
    EXPECT_EQ(xref.str(), line(main, main, 0) + line(main, prepare, 1) + line(main, log, 2) +
                              limit_note() + line(main, log, 1) + limit_note());
    const std::string message = "\n*** Error 826: during cross-reference processing\n"
                                "               of script: Main,\n"
                                "               cascade limit of 1 was exceeded.\n";
    EXPECT_EQ(count_of(err, message), 2) << err;
    EXPECT_EQ(error_count, 2);

    output_limit = 2;
    const int errors_at_limit_two = error_count;
    // error_count keeps counting across runs, so only the rise from the value before this run is
    // checked. At limit 2, only the last Log line is refused.
    EXPECT_EQ(cascade(main), 2);
    EXPECT_EQ(xref.str(), line(main, main, 0) + line(main, prepare, 1) + line(main, log, 2) +
                              line(main, log, 1) + limit_note());
    EXPECT_EQ(error_count - errors_at_limit_two, 1);

    output_limit = 0;
    // At limit 0, Prepare is refused: its line and note are written, but it is not expanded, so
    // the level-2 Log line disappears. Log still gets a heading through its level-1 line. A
    // max_cascade_depth of 2 follows this run's deepest line, level 1, and not the level 2 of the
    // earlier runs.
    EXPECT_EQ(cascade(main), 0);
    EXPECT_EQ(xref.str(), line(main, main, 0) + line(main, prepare, 1) + limit_note() +
                              line(main, log, 1) + limit_note());
    EXPECT_EQ(details.str(), script_heading(*main, *main) + script_heading(*main, *prepare) +
                                 script_heading(*main, *log));
    EXPECT_EQ(max_cascade_depth, 2);
}

TEST_F(ScriptCascade, SelfCallAndCycleStopAtTheDepthLimit) {
    register_script_call(main, main);
    // A self-call has no end of its own. The depth limit writes levels 0 to 9 and then the note
    // that more calls lie at the next level, and Main's heading appears only once.
    EXPECT_EQ(cascade(main), 8);
    std::string expected;
    for (int level = 0; level <= 9; ++level)
        expected += line(main, main, level);
    EXPECT_EQ(xref.str(), expected + more_note());
    EXPECT_EQ(details.str(), script_heading(*main, *main));

    // A performs B performs A.
    register_script_call(prepare, log);
    register_script_call(log, prepare);
    // Prepare sits on the even levels and Log on the odd ones. Level 9 is Log's, and it is the
    // only xref10 line.
    EXPECT_EQ(cascade(prepare), 8);
    expected.clear();
    for (int level = 0; level <= 9; ++level)
        expected += line(prepare, level % 2 == 0 ? prepare : log, level);
    EXPECT_EQ(xref.str(), expected + more_note());
    EXPECT_EQ(details.str(), script_heading(*prepare, *prepare) + script_heading(*prepare, *log));
    EXPECT_EQ(count_of(xref.str(), "class=\"xref10\""), 1);
}

TEST_F(ScriptCascade, AChainPastTheNestingLimitEndsWithTheScriptTheLastHeadingPerforms) {
    // Main, C1 ... C10 (custom orders 4 to 13): the cascade stops at C9 on level 9, whose heading
    // links to C10, which gets no heading of its own.
    std::vector<ScriptObject*> chain{main};
    for (int i = 1; i <= 10; ++i) {
        chain.push_back(add_script(sales, "C" + std::to_string(i), 1000 + i));
        register_script_call(chain[i - 1], chain[i]);
    }
    EXPECT_EQ(cascade(main), 8);
    std::string headings;
    for (int i = 0; i <= 9; ++i)
        headings += script_heading(*main, *chain[i]);
    // C10 is the 13th Sales script, so it is listed under its anchor 1_S13 with its number 1010,
    // and the link in C9's heading finds its target on the page.
    EXPECT_EQ(details.str(),
              headings +
                  "<p class=\"sectionheader\">\nScripts Beyond the Cascade</p>\n"
                  "<em class=\"morecalls\">\n(the cascade stopped before these: each opens on its "
                  "own page)</em><br/>\n"
                  "<a name=\"1_S13\"></a>\nC10\n"
                  "<a href=\"../../../Details/File_1/Script/f1_S13.html\"\n"
                  " target=\"f1_Detl_Xref_Panel\">\n(1010)</a><br/>\n");
    // Ten lines: levels 0 to 9.
    EXPECT_EQ(count_of(xref.str(), "<span class=\"xref"), 10);
}

TEST_F(ScriptCascade, ChainOfAHundredThousandScriptsNeedsNoRecursion) {
    constexpr int length = 100000;
    std::vector<ScriptObject*> chain{main};
    for (int i = 1; i < length; ++i)
        chain.push_back(add_script(sales, "C" + std::to_string(i), 1000 + i));
    // The calls are added to script_calls directly. A walk that recursed once per level would nest
    // 100,000 deep.
    for (int i = 0; i + 1 < length; ++i)
        chain[i]->script_calls->add(chain[i + 1]);

    // The Counter takes the page writer's place. walk_cascade calls line for each line, first_met
    // for each newly met script, and the two note hooks wherever the page would write a note.
    struct Counter {
        int lines = 0;
        int deepest = 0;
        int notes = 0;
        void line(const ScriptObject&, int level) {
            ++lines;
            deepest = std::max(deepest, level);
        }
        void first_met(const ScriptObject&) {}
        void limit_reached() { ++notes; }
        void more_at_next_level() { ++notes; }
    } counter;
    // The arguments are: the root, how to reach a script's callees, how to turn a callee into a
    // script (identity here), the visitor, limits at twice the chain length so neither is reached,
    // and the shared visited set.
    const int count = walk_cascade(
        *main, [&](const ScriptObject& s) -> const ScriptCalls& { return *s.script_calls; },
        [](const ScriptObject* s) { return s; }, counter, CascadeLimits{2 * length, 2 * length},
        cascade_visited);
    // The root gets no line call. That leaves 99,999 lines, one for each script below Main, with
    // the last at level 99,999; no note fires.
    EXPECT_EQ(count, length - 1);
    EXPECT_EQ(counter.lines, length - 1);
    EXPECT_EQ(counter.deepest, length - 1);
    EXPECT_EQ(counter.notes, 0);
    EXPECT_TRUE(cascade_visited.empty());

    // With the page's own limits the chain stops nine levels down.
    EXPECT_EQ(cascade(main), 8);
    // Ten lines: levels 0 to 9.
    EXPECT_EQ(count_of(xref.str(), "<span class=\"xref"), 10);
}

} // namespace
} // namespace qv

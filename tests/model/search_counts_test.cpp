// The search-hit counters and the marking of found terms.
#include "diagnostics/program_state.h"
#include "model/fmp_file.h"
#include "model/search_counts.h"
#include "settings/program_sets.h"
#include "tests/support/case_names.h"

#include <gtest/gtest.h>
#include <string>

namespace qv {
namespace {

// State is reset before and after each test, so the global per-term counters start at zero. Alpha
// and Beta are inserted with ids 1 and 2.
class SearchCountsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        reset_program_state();
        a = insert_file("Alpha", 1);
        b = insert_file("Beta", 2);
    }
    void TearDown() override { reset_program_state(); }
    FmpFile* a = nullptr;
    FmpFile* b = nullptr;
};

TEST_F(SearchCountsTest, ScriptNameAndThreeStatementsOfOneScript) {
    count_search_hit(0, a, HIT_SCRIPT_NAME);
    count_search_hit(0, a, HIT_SCRIPT_BODY);
    for (int i = 0; i < 3; ++i)
        count_search_hit(0, a, HIT_SCRIPT_STATEMENT);
    EXPECT_EQ(search_script_name_hits[0], 1);
    EXPECT_EQ(search_script_body_hits[0], 1);
    EXPECT_EQ(search_script_statement_hits[0], 3);
    // The total of 4 is the name hit plus three statement hits; the body hit is not counted in
    // totals.
    EXPECT_EQ(search_total_hits[0], 4);
    EXPECT_EQ(search_files_hit[0], 1);
    EXPECT_EQ(a->term_script_name_hits[0], 1);
    EXPECT_EQ(a->term_script_body_hits[0], 1);
    EXPECT_EQ(a->term_total_hits[0], 4);
    EXPECT_TRUE(a->search_term_seen[0]);
    EXPECT_FALSE(b->search_term_seen[0]);
}

// files_hit counts distinct files per term. Alpha's second hit leaves it at 1; Beta's first hit
// raises it to 2.
TEST_F(SearchCountsTest, FilesAreCountedOncePerTerm) {
    count_search_hit(2, a, HIT_RELATION_NAME);
    count_search_hit(2, a, HIT_FIELD_NAME);
    EXPECT_EQ(search_files_hit[2], 1);
    EXPECT_EQ(search_total_hits[2], 2);
    count_search_hit(2, b, HIT_LAYOUT_NAME);
    EXPECT_EQ(search_files_hit[2], 2);
    EXPECT_EQ(search_relation_name_hits[2], 1);
    EXPECT_EQ(search_field_name_hits[2], 1);
    EXPECT_EQ(search_layout_name_hits[2], 1);
    EXPECT_EQ(b->term_layout_name_hits[2], 1);
    // Another term is counted apart.
    EXPECT_EQ(search_total_hits[1], 0);
}

// A body hit alone still marks the file as seen and counts it in files_hit.
TEST_F(SearchCountsTest, BodyHitOnlyMarksTheFileAndCountsNoTotal) {
    count_search_hit(5, b, HIT_SCRIPT_BODY);
    EXPECT_TRUE(b->search_term_seen[5]);
    EXPECT_EQ(search_files_hit[5], 1);
    EXPECT_EQ(b->term_total_hits[5], 0);
    EXPECT_EQ(search_total_hits[5], 0);
}

// A kind outside the named ones raises only the totals and files_hit, never a per-kind counter.
TEST_F(SearchCountsTest, KindOutsideTheTableCountsOnlyTotals) {
    count_search_hit(0, a, 9);
    EXPECT_EQ(search_files_hit[0], 1);
    EXPECT_EQ(search_total_hits[0], 1);
    EXPECT_EQ(a->term_total_hits[0], 1);
    EXPECT_EQ(search_field_calc_hits[0] + search_field_name_hits[0] + search_script_name_hits[0],
              0);
}

// A null file and a file whose class_code is not FILE_RECORD_CLASS are both ignored. The class
// code is put back before the checks.
TEST_F(SearchCountsTest, NoFileRecordChangesNothing) {
    count_search_hit(0, nullptr, HIT_FIELD_CALC);
    a->class_code = 0;
    count_search_hit(0, a, HIT_FIELD_CALC);
    a->class_code = FILE_RECORD_CLASS;
    EXPECT_EQ(search_files_hit[0], 0);
    EXPECT_EQ(search_field_calc_hits[0], 0);
    EXPECT_EQ(a->term_field_calc_hits[0], 0);
}

// Term 99 is counted, then reset. The project-wide arrays return to zero while the file's own
// counter keeps its 1.
TEST_F(SearchCountsTest, ResetClearsAllProjectCountersButNotFiles) {
    count_search_hit(99, a, HIT_FIELD_CALC);
    reset_search_counts();
    EXPECT_EQ(search_field_calc_hits[99], 0);
    EXPECT_EQ(search_total_hits[99], 0);
    EXPECT_EQ(search_files_hit[99], 0);
    EXPECT_EQ(a->term_field_calc_hits[99], 1);
}

TEST(SeedEncodingsUsed, EntersTheFourEntityNamesOnce) {
    encodings_used.clear();
    const int before = encodings_used.node_count;
    seed_encodings_used();
    seed_encodings_used();
    // Seeding twice adds the four names only once, so the count grows by 4, not 8.
    EXPECT_EQ(encodings_used.node_count - before, 4);
    for (const char* text : {"&amp;", "&quot;", "&gt;", "&lt;"})
        EXPECT_EQ(encodings_used.find(text).status, FOUND) << text;
}

struct MarkCase {
    const char* name;
    const char* text;
    const char* term;
    bool found;
    const char* marked; // braces stand for the opening and closing span
};

// Turns each brace into the opening or closing span, so the marked cases stay readable. Any
// literal brace would be turned too; no case text contains one.
std::string expand(const std::string& braced) {
    std::string out;
    for (char c : braced) {
        if (c == '{')
            out += "<span class=\"findResult\">";
        else if (c == '}')
            out += "</span>";
        else
            out += c;
    }
    return out;
}

class MarkFindResultsTest : public ::testing::TestWithParam<MarkCase> {};

// Wraps every occurrence from the end.
TEST_P(MarkFindResultsTest, Marks) {
    // out starts non-empty, and every case expects the result to replace it, even when nothing is
    // found.
    std::string out = "before";
    EXPECT_EQ(mark_find_results(GetParam().text, GetParam().term, out), GetParam().found);
    EXPECT_EQ(out, expand(GetParam().marked));
}

// Matching is case-sensitive, and overlaps are resolved from the end: "aaa" with "aa" marks the
// last two characters.
const MarkCase mark_cases[] = {
    {"CaseDiffers", "Set Field [Invoice]", "field", false, "Set Field [Invoice]"},
    {"OneOccurrence", "Set Field [Invoice]", "Field", true, "Set {Field} [Invoice]"},
    {"TermLongerThanTheText", "ab", "abc", false, "ab"},
    {"TwoOccurrences", "a-b-a", "a", true, "{a}-b-{a}"},
    {"OverlapTakesTheLast", "aaa", "aa", true, "a{aa}"},
    {"AdjacentOccurrences", "aaaa", "aa", true, "{aa}{aa}"},
    {"MarkupCharacter", "x<br/>y", "<", true, "x{<}br/>y"},
    {"InsideAnEntity", "A &amp; B", "amp", true, "A &{amp}; B"},
    {"WholeText", "whole", "whole", true, "{whole}"},
};

INSTANTIATE_TEST_SUITE_P(Cases, MarkFindResultsTest, ::testing::ValuesIn(mark_cases),
                         test::CaseName());

// Unlike a term that is simply not found, which still overwrites out with the text, an empty term
// leaves out untouched.
TEST(MarkFindResults, EmptyTermLeavesTheOutputAlone) {
    std::string out = "x";
    EXPECT_FALSE(mark_find_results("text", "", out));
    EXPECT_EQ(out, "x");
}

} // namespace
} // namespace qv

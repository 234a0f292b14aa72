/*
 * Checks the cross-reference totals that count_file_references works out for each object of a file
 * from the references registered on it, and what follows from those totals. The fixture lists two
 * files, Alpha and Beta, and gives them objects. It registers field sets, field uses, a
 * relationship use, a layout use and a script call between them, and only then counts each file.
 * The tests read the resulting per-object totals, the obsolete-object predicates, the per-file
 * figures of the dependency table kept in kind columns, and a file's error and warning tallies.
 */
#include "tests/support/model/model_fixture.h"

namespace qv::test {
namespace {

class CountingTest : public ModelTest {
  protected:
    // Every reference is registered before either file is counted. Beta's script reaches into
    // Alpha, so Alpha's objects gain users from another file.
    void SetUp() override {
        ModelTest::SetUp();
        list_files("Alpha", "Beta");
        alpha = file("Alpha");
        beta = file("Beta");
        setter = add_script(alpha, "Only sets", 1);
        set_field = add_field(alpha, "Status", 1);
        calc = add_field(alpha, "Calc", 2);
        unused_rel = add_relation(alpha, "Unused", 1);
        used_rel = add_relation(alpha, "Used", 2);
        remote_layout = add_layout(alpha, "Used from Beta", 1);
        beta_script = add_script(beta, "Beta script", 1);

        register_script_field_set(setter, set_field); // the setter only sets
        register_field_relationship(calc, used_rel);  // the calc uses a relationship
        register_calc_field_use(calc, set_field);     // and a field of its own file
        register_script_layout(beta_script, remote_layout);
        register_script_field_use(beta_script, set_field); // kinds 8 (Beta) and 1 (Alpha)
        register_script_call(beta_script, setter);         // kinds 7 (Beta) and 0 (Alpha)
        count_file_references(alpha);
        count_file_references(beta);
    }

    FmpFile* alpha = nullptr;
    FmpFile* beta = nullptr;
    ScriptObject* setter = nullptr;
    FieldObject* set_field = nullptr;
    FieldObject* calc = nullptr;
    RelationObject* unused_rel = nullptr;
    RelationObject* used_rel = nullptr;
    LayoutObject* remote_layout = nullptr;
    ScriptObject* beta_script = nullptr;
};

// setter sets one field and is called once. set_field is used by calc and by Beta's script, so its
// count is 2. calc uses one relationship and one field, so its count is 2.
TEST_F(CountingTest, TotalsComeFromSetAndListSizes) {
    EXPECT_EQ(setter->used_by_count, 1); // called by Beta's script
    EXPECT_EQ(setter->uses_count, 0);
    EXPECT_EQ(setter->sets_count, 1);
    EXPECT_EQ(set_field->used_by_count, 2); // calc + Beta's script
    EXPECT_EQ(set_field->set_by_count, 1);
    EXPECT_EQ(calc->uses_count, 2);
    EXPECT_EQ(used_rel->used_by_total, 1);
    EXPECT_EQ(remote_layout->used_by_count, 1);
    EXPECT_EQ(beta_script->uses_count,
              2); // one script call and one layout; used fields do not count
    EXPECT_EQ(beta_script->sets_count, 0);
}

// calc and beta_script have no users, so both are obsolete even though they use other objects.
// remote_layout counts as used although its only user is in another file.
TEST_F(CountingTest, ObsoleteTests) {
    EXPECT_FALSE(is_obsolete_script(*setter));
    EXPECT_TRUE(is_obsolete_script(*beta_script));
    EXPECT_FALSE(is_obsolete_field(*set_field));
    EXPECT_TRUE(is_obsolete_field(*calc));
    EXPECT_TRUE(is_obsolete_relation(*unused_rel));
    EXPECT_FALSE(is_obsolete_relation(*used_rel));
    EXPECT_FALSE(is_obsolete_layout(*remote_layout));

    // These objects carry hand-set counts and no registered references, so the predicates are
    // checked on the counts alone.
    ScriptObject only_set(alpha, "x", 99);
    only_set.sets_count = 1;
    EXPECT_FALSE(is_obsolete_script(only_set)); // a script that only sets a field is in use
    FieldObject only_set_field(alpha, "y", 99);
    only_set_field.set_by_count = 1;
    EXPECT_FALSE(is_obsolete_field(only_set_field));
}

// Counting again must leave the totals as they were: repeated counts do not accumulate.
TEST_F(CountingTest, CountingTwiceChangesNothing) {
    count_file_references(alpha);
    count_file_references(alpha);
    EXPECT_EQ(set_field->used_by_count, 2);
    EXPECT_EQ(setter->sets_count, 1);
}

TEST_F(CountingTest, PerFileDependencyFigures) {
    // Both outputs start at -1, so the test sees that each call writes them, also when the result
    // is 0.
    int references = -1;
    int files = -1;
    sum_other_file_dependencies(alpha, references, files);
    EXPECT_EQ(references, 2); // kind 1 (field used) + kind 0 (script performed)
    // Both of Alpha's references come from a single other file, Beta.
    EXPECT_EQ(files, 1);
    sum_other_file_dependencies(beta, references, files);
    EXPECT_EQ(references, 0); // Beta's row holds only kinds 7 to 13
    EXPECT_EQ(files, 0);
    // Beta's column 8 holds its field use and column 7 its script call; Alpha's column 0 holds the
    // matching performed script.
    EXPECT_EQ(dependency_column_total(beta, 8), 1);
    EXPECT_EQ(dependency_column_total(beta, 7), 1);
    EXPECT_EQ(dependency_column_total(alpha, 0), 1);
    EXPECT_EQ(dependency_column_total(alpha, 11), 0);
}

TEST_F(CountingTest, FileErrorFigures) {
    alpha->ew_occurrences[SCR_ERR] = 3;
    alpha->ew_occurrences[FILE_MISSG] = 2;
    alpha->ew_occurrences[MT_TEST] = 5;
    alpha->ew_occurrences[FOUND_IT] = 7; // not a warning
    // The only fatal figure here is SCR_ERR's 3. The warnings add FILE_MISSG and MT_TEST, 2 + 5 =
    // 7, while FOUND_IT's 7 is left out.
    EXPECT_EQ(file_fatal_error_count(alpha), 3);
    EXPECT_EQ(file_warning_count(alpha), 7);
}

} // namespace
} // namespace qv::test

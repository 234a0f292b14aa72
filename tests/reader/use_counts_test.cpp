// Figures a user reads off the outputs, taken after both passes and the counting walk: "used by"
// counts of scripts run by layout buttons, search hits in formulas against hits in names, and the
// dependency cells a script's Set Field of another file's field fills.

#include "model/counting.h"
#include "tests/support/reader/pass2_fixture.h"

namespace qv::test {
namespace {

class UseCounts : public Pass2Project {
  protected:
    void run_and_count() {
        run_passes();
        walk_files(file_tree_root, count_file_references);
    }
};

std::string button(const std::string& script_name, int script_id) {
    return "<Object><Type>BUTTON</Type><Command>Perform Script</Command>" +
           ref("SCRIPT_REF", script_name, script_id, "Main") + "</Object>";
}

TEST_F(UseCounts, ScriptsRunByLayoutButtonsCountAsUsed) {
    list_files({"Main"});
    write_report("main.xml", "Main",
                 catalog("LayoutCatalog", "<Layout><Name>L1</Name><ID>1</ID>" + button("Only", 1) +
                                              button("Both", 2) + "</Layout>\n" +
                                              "<Layout><Name>L2</Name><ID>2</ID>" +
                                              button("Both", 2) + "</Layout>\n") +
                     catalog("ScriptCatalog",
                             script_element("Only", 1, "") + script_element("Both", 2, "") +
                                 script_element(
                                     "Caller", 3,
                                     step("Perform Script", ref("SCRIPT_REF", "Both", 2, "Main"))) +
                                 script_element("Unused", 4, "")));
    run_and_count();

    ScriptObject* only = script("Main", 1);
    ScriptObject* both = script("Main", 2);
    EXPECT_EQ(only->used_by_count, 1);
    EXPECT_FALSE(is_obsolete_script(*only));
    EXPECT_EQ(both->used_by_count, 3); // one caller and two layouts
    EXPECT_EQ(script("Main", 4)->used_by_count, 0);
    EXPECT_TRUE(is_obsolete_script(*script("Main", 4)));
}

TEST_F(UseCounts, ATermOnlyInAFormulaIsACalculationHitNotAFieldNameHit) {
    search_strings[0] = "zzz";
    search_strings[1] = "Rate";
    search_count = 2;
    list_files({"Main"});
    write_report(
        "main.xml", "Main",
        catalog("FieldCatalog",
                text_field("Rate", 2) +
                    calc_field("Total", 1, chunk("\"zzz\" & ") + field_ref("Rate", 2, "Main"))));
    run_and_count();

    FmpFile* main_file = file("Main");
    FieldObject* total = field("Main", 1);
    // "zzz" stands only in the formula.
    EXPECT_EQ(main_file->term_field_name_hits[0], 0);
    EXPECT_EQ(main_file->term_field_calc_hits[0], 1);
    EXPECT_EQ(search_field_name_hits[0], 0);
    EXPECT_EQ(search_field_calc_hits[0], 1);
    EXPECT_EQ(total->term_hits.name_hits(0), 0);
    EXPECT_TRUE(total->term_hits.in_calculation(0));
    // "Rate" is a field's name and appears in the formula: one hit of each kind.
    EXPECT_EQ(main_file->term_field_name_hits[1], 1);
    EXPECT_EQ(main_file->term_field_calc_hits[1], 1);
    EXPECT_EQ(search_field_name_hits[1], 1);
    EXPECT_EQ(search_field_calc_hits[1], 1);
}

TEST_F(UseCounts, SetFieldOfAnotherFilesFieldIsADependencyBetweenTheRightFiles) {
    list_files({"Main", "Other"});
    write_report(
        "main.xml", "Main",
        catalog("ScriptCatalog", script_element("Setter", 1,
                                                step("Set Field", field_ref("F", 7, "Other") +
                                                                      chunk(", ") + chunk("1")))));
    write_report("other.xml", "Other", catalog("FieldCatalog", text_field("F", 7)));
    run_and_count();

    FmpFile* main_file = file("Main");
    FmpFile* other_file = file("Other");
    const int main_row = main_file->file_number;
    const int other_row = other_file->file_number;
    EXPECT_EQ(script("Main", 1)->sets_count, 1);
    EXPECT_EQ(field("Other", 7)->set_by_count, 1);
    // Main sets a field of Other: kind 9 in Main's matrix (row Other), kind 3 in Other's (row
    // Main); nothing in the cells that would name the files the other way round.
    for (int kind = 0; kind < DEPENDENCY_KINDS; ++kind) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(main_file->dependency.at(other_row, kind), kind == 9 ? 1 : 0);
        EXPECT_EQ(other_file->dependency.at(main_row, kind), kind == 3 ? 1 : 0);
        EXPECT_EQ(main_file->dependency.at(main_row, kind), 0);
        EXPECT_EQ(other_file->dependency.at(other_row, kind), 0);
    }
}

} // namespace
} // namespace qv::test

/*
 * Checks the tables and object records the model is built from. These are the mapping of field
 * type codes to numbers and the fixed table of script steps. They also include the recording of
 * errors and warnings against a script, which adds up on its file, on the file's script tree and
 * on the project. It also checks what object records do on their own: lists made only when
 * created, copies that start without containers, checks and casts between node kinds, and the
 * display name derived from the stored name.
 */
#include "tests/support/model/model_fixture.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace qv::test {
namespace {

TEST(FieldTypeFromCode, EveryBranch) {
    // A code is a type word Txt, Num, Dat, Tim or Con, numbered 0 to 4, with an optional prefix.
    // "c" adds 5, "g" gives 15 to 19, and "s" accepts only Num, Dat and Txt, as 10, 11 and 12. "T"
    // alone reads as Txt, so "cT" gives 5. Letter case matters, and any other code, the empty one
    // included, gives 20.
    const std::pair<const char*, int> rows[] = {
        {"", 20},     {"Txt", 0},  {"Tim", 3},   {"T", 0},     {"Num", 1},   {"Dat", 2},
        {"Con", 4},   {"cTxt", 5}, {"cTim", 8},  {"cT", 5},    {"cNum", 6},  {"cDat", 7},
        {"cCon", 9},  {"cX", 20},  {"c", 20},    {"sNum", 10}, {"sDat", 11}, {"sTxt", 12},
        {"sCon", 20}, {"s", 20},   {"gTxt", 15}, {"gTim", 18}, {"gNum", 16}, {"gDat", 17},
        {"gCon", 19}, {"gX", 20},  {"x", 20},    {"txt", 20},  {"ctim", 20},
    };
    for (const auto& [code, number] : rows)
        EXPECT_EQ(field_type_from_code(code), number) << code;
}

TEST(StepTable, FixedRowsKindsAndCategories) {
    // There are 47 rows whose step_id equals their position; find_step returning the row itself
    // shows no two rows share a name.
    ASSERT_EQ(step_lookup.row_count, 47);
    std::map<int, int> per_category;
    for (int i = 0; i < step_lookup.row_count; ++i) {
        const StepTableEntry& row = step_lookup.rows[i];
        EXPECT_EQ(row.step_id, i);
        EXPECT_EQ(find_step(row.name), &row) << row.name; // names are distinct
        ++per_category[row.category];
    }
    // The seven category counts add up to 2 + 18 + 4 + 6 + 7 + 1 + 9 = 47, so no row has any other
    // category.
    EXPECT_EQ(per_category[HAS_HALT], 2);
    EXPECT_EQ(per_category[LAY_DEP], 18);
    EXPECT_EQ(per_category[HAS_DEL], 4);
    EXPECT_EQ(per_category[MAC_DEP], 6);
    EXPECT_EQ(per_category[WIN_DEP], 7);
    EXPECT_EQ(per_category[USES_SQL], 1);
    EXPECT_EQ(per_category[NO_ERR], 9);

    const std::pair<const char*, int> kinds[] = {
        {"# ", 1},
        {"Check Selection", 2},
        {"Cut", 4},
        {"Clear", 5},
        {"Insert Current Date", 5},
        {"Insert Current Time", 5},
        {"Insert Current User Name", 5},
        {"Insert from Index", 5},
        {"Insert from Last Record", 5},
        {"Paste", 5},
        {"Go to Field", 7},
        {"Insert Calculated Result", 10},
        {"Insert Text", 11},
        {"Replace", 13},
        {"Replace Contents", 13},
        {"Set Field", 16},
        {"Set Next Serial Value", 16},
    };
    int with_kind = 0;
    for (const auto& [name, kind] : kinds) {
        const StepTableEntry* row = find_step(name);
        ASSERT_NE(row, nullptr) << name;
        EXPECT_EQ(row->param_kind, kind) << name;
    }
    // Counted only after the named rows pass. With 17 rows in all having a parameter kind, the
    // list above holds every one of them.
    for (int i = 0; i < step_lookup.row_count; ++i)
        with_kind += step_lookup.rows[i].param_kind != 0;
    EXPECT_EQ(with_kind, 17);
    // Names are matched exactly: both a change of letter case and a trailing space miss.
    EXPECT_EQ(find_step("set field"), nullptr);
    EXPECT_EQ(find_step("Set Field "), nullptr);
}

class ErrWarnTest : public ModelTest {};

TEST_F(ErrWarnTest, OccurrencesCountOnScriptFileTreeAndProject) {
    list_files("Alpha");
    FmpFile* f = file("Alpha");
    ScriptObject* one = add_script(f, "One", 1);
    ScriptObject* two = add_script(f, "Two", 2);

    // With the category switched off, the entry is dropped and the script gets no list.
    add_script_err_warn(one, "x &lt;File Missing&gt;", SCR_ERR, 2, 20, false); // category off
    EXPECT_EQ(one->ew_count(SCR_ERR), 0);
    EXPECT_FALSE(one->ew_entries());

    category_enabled[SCR_ERR] = true;
    add_script_err_warn(one, "x &lt;File Missing&gt;", SCR_ERR, 2, 20, false);
    add_script_err_warn(one, "x &lt;FILE MISSING&gt;", SCR_ERR, 2, 20, false);
    add_script_err_warn(two, "&lt;unknown&gt;", SCR_ERR, 0, 99,
                        false); // cut at the end of the text
    // The two texts for One differ only in letter case and count as two occurrences, with codes 1
    // and 999; Two's text gives code 0. The file has 3 occurrences over 2 scripts, and the project
    // totals match them from 1 file.
    EXPECT_EQ(one->ew_count(SCR_ERR), 2);
    EXPECT_TRUE(one->ew_flag(SCR_ERR));
    EXPECT_EQ(one->first_category(), SCR_ERR);
    EXPECT_EQ(f->ew_occurrences[SCR_ERR], 3);
    EXPECT_EQ(f->ew_objects[SCR_ERR], 2);
    EXPECT_TRUE(f->ew_flags[SCR_ERR]);
    EXPECT_TRUE(f->script_tree.ew_flags[SCR_ERR]);
    EXPECT_EQ(ew_occurrence_totals[SCR_ERR], 3);
    EXPECT_EQ(ew_object_totals[SCR_ERR], 2);
    EXPECT_EQ(ew_file_totals[SCR_ERR], 1);

    std::vector<int> codes;
    one->ew_entries()->for_each([&](auto* node) { codes.push_back(node->value.code); });
    EXPECT_EQ(codes, (std::vector<int>{1, 999}));
    EXPECT_EQ(one->ew_entries()->count(), one->ew_count(SCR_ERR));
    two->ew_entries()->for_each([&](auto* node) { EXPECT_EQ(node->value.code, 0); });
    // The script's text for the category carries the "scripterror" class.
    EXPECT_NE(one->ew_text(SCR_ERR).find("scripterror"), std::string::npos);
}

// Every occurrence of a fatal error is listed, also one whose code the object has met before.
TEST_F(ErrWarnTest, RepeatedFatalErrorCodeIsListedEachTime) {
    category_enabled[SCR_ERR] = true;
    list_files("Alpha");
    ScriptObject* script = add_script(file("Alpha"), "One", 1);
    add_script_err_warn(script, "&lt;File Missing&gt;", SCR_ERR, 0, 20, false);
    add_script_err_warn(script, "&lt;File Missing&gt;", SCR_ERR, 0, 20, false);
    add_script_err_warn(script, "&lt;Field Missing&gt;", SCR_ERR, 0, 21, false);
    add_script_err_warn(script, "&lt;File Missing&gt;", SCR_ERR, 0, 20, false);
    std::vector<int> codes;
    script->ew_entries()->for_each([&](auto* node) { codes.push_back(node->value.code); });
    // A code seen before is listed again, so the script holds four entries, 1, 1, 2, 1.
    EXPECT_EQ(codes, (std::vector<int>{1, 1, 2, 1}));
    EXPECT_EQ(script->ew_count(SCR_ERR), 4);
}

TEST_F(ErrWarnTest, RelationshipWithAFileThatIsNotARecordIsFatal) {
    // 64 zeroed ints are not a file record, so making a relationship on them must exit with code 1
    // and "726". That runs in a child process, so the array is still deleted here.
    FmpFile* not_a_file = reinterpret_cast<FmpFile*>(new int[64]());
    EXPECT_EXIT(RelationObject(not_a_file, "Bad", 1), ::testing::ExitedWithCode(1), "726");
    delete[] reinterpret_cast<int*>(not_a_file);
}

TEST_F(ErrWarnTest, KeysOwnNoContainersAndCopiesStartWithout) {
    list_files("Alpha");
    FieldObject* stored = add_field(file("Alpha"), "F", 1);
    EXPECT_FALSE(stored->field_calc_fields); // a list is made on its first entry only
    stored->field_calc_fields.create();
    ASSERT_TRUE(stored->field_calc_fields);
    stored->field_calc_users->insert(RefKey{stored->file, stored});
    // The copy starts without the created list and with an empty users set, while keeping the
    // name.
    FieldObject copy = *stored;
    EXPECT_FALSE(copy.field_calc_fields);
    EXPECT_TRUE(copy.field_calc_users->empty()); // a set held in place starts empty in the copy
    EXPECT_EQ(copy.name, "F");
    EXPECT_TRUE(is_field_node(stored));
    EXPECT_FALSE(is_script_node(stored));
    EXPECT_FALSE(is_field_node(nullptr));
    // as_field returns the same object, and as_script returns null for a field; the field's tree
    // is its file's field_tree.
    EXPECT_EQ(as_field(static_cast<ObjectNode*>(stored)), stored);
    EXPECT_EQ(as_script(static_cast<ObjectNode*>(stored)), nullptr);
    EXPECT_EQ(object_tree_of(stored), &file("Alpha")->field_tree);
}

// The display name turns "&apos;" into "'" and is the name itself otherwise; copies keep it.
TEST_F(ErrWarnTest, DisplayNamesDecodeApostrophesAndSurviveCopies) {
    list_files("Alpha");
    const std::vector<std::pair<std::string, std::string>> cases = {{"Plain", "Plain"},
                                                                    {"O&apos;Brien", "O'Brien"},
                                                                    {"&apos;&apos;", "''"},
                                                                    {"", ""},
                                                                    {"&amp;apos;", "&amp;apos;"}};
    std::int64_t id = 1;
    // Only "&apos;" is decoded: "&amp;apos;" stays as it is, and the empty name gives an empty
    // display name.
    for (const auto& [name, shown] : cases) {
        FieldObject* stored = add_field(file("Alpha"), name, id++);
        EXPECT_EQ(stored->name, name);
        EXPECT_EQ(stored->display_name(), shown) << name;
        const FieldObject copy = *stored;
        EXPECT_EQ(copy.display_name(), shown) << name;
    }
    FieldObject* field = add_field(file("Alpha"), "Total", id++);
    // set_display_name replaces the value derived from the stored name.
    field->set_display_name("");
    EXPECT_EQ(field->display_name(), ""); // an empty display name is kept as it is
    field->set_display_name("Total");
    EXPECT_EQ(field->display_name(), "Total");
}

} // namespace
} // namespace qv::test

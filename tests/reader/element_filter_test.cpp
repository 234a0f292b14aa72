/*
 * Checks which child elements is_ignored_child skips, and that element names map to numeric codes
 * and back. Each parameterised case gives a kind number, a parent name and a child name. It also
 * gives the expected answer in pass 1 and the expected answer in every other pass. The global
 * pass_number is set before each call and put back to 1 in TearDown. The last test checks that
 * element_name_of numbers the known names from 1 in a fixed order, and that element_name_text
 * returns each name unchanged. Any other spelling must map to ElementName::other, whose text is
 * empty.
 */
#include "reader/element_filter.h"
#include "settings/run_state.h"

#include <gtest/gtest.h>
#include <string>

namespace qv::test {
namespace {

// One table row: the kind number passed straight to is_ignored_child, the parent and child names,
// the result expected in pass 1, and the result expected in passes 2, 0 and 3.
struct FilterCase {
    int kind;
    const char* parent;
    const char* child;
    bool skipped_in_pass_1;
    bool skipped_in_pass_2;
};

/// A case's name: the parent's and the child's names.
std::string parent_and_child(const ::testing::TestParamInfo<FilterCase>& info) {
    // Gives names such as "Script_Step". gtest needs these names to be unique and made only of
    // letters, digits and underscores within one instantiation, so one suite must not list the
    // same parent and child pair twice.
    return std::string(info.param.parent) + "_" + info.param.child;
}

class ElementFilter : public ::testing::TestWithParam<FilterCase> {
  protected:
    // pass_number is shared program state; the loop leaves it at 3, and other tests would see that
    // value without this reset.
    void TearDown() override { pass_number = 1; }
};

// Whether a child element is skipped follows the kind, the pass, the parent and the child.
TEST_P(ElementFilter, Skips) {
    const FilterCase& c = GetParam();
    // Set explicitly so that pass 1 is checked even if an earlier test left pass_number elsewhere.
    pass_number = 1;
    EXPECT_EQ(is_ignored_child(c.kind, c.parent, c.child), c.skipped_in_pass_1) << "pass 1";
    // Pass 0 and pass 3 must answer like pass 2, so pass 1 is the only pass that differs.
    for (int pass : {2, 0, 3}) {
        pass_number = pass;
        EXPECT_EQ(is_ignored_child(c.kind, c.parent, c.child), c.skipped_in_pass_2)
            << "pass " << pass;
    }
}

// Step under Script is skipped only in pass 1. Name and StepText under Step are skipped only in
// later passes. The lower-case "step" behaves like those later-pass names, not like "Step", so
// matching is case sensitive.
INSTANTIATE_TEST_SUITE_P(Scripts, ElementFilter,
                         ::testing::Values(FilterCase{111, "Script", "Step", true, false},
                                           FilterCase{111, "Step", "Chunk", false, false},
                                           FilterCase{111, "Step", "Command", false, false},
                                           FilterCase{111, "Script", "Description", false, false},
                                           FilterCase{111, "Step", "Reference", false, false},
                                           FilterCase{111, "Reference", "Name", false, false},
                                           FilterCase{111, "Reference", "Type", false, false},
                                           FilterCase{111, "Reference", "ID", false, false},
                                           FilterCase{111, "Reference", "FileName", false, false},
                                           FilterCase{111, "Reference", "RelationshipName", false,
                                                      false},
                                           FilterCase{111, "Step", "Name", false, true},
                                           FilterCase{111, "Step", "StepText", false, true},
                                           FilterCase{111, "Script", "step", false, true}),
                         parent_and_child);

// Description is skipped in pass 1 under both Field and Calculation. The last four pairs are
// skipped only after pass 1, lower-case "chunk" among them.
INSTANTIATE_TEST_SUITE_P(Fields, ElementFilter,
                         ::testing::Values(FilterCase{222, "Field", "Description", true, false},
                                           FilterCase{222, "Calculation", "Description", true,
                                                      false},
                                           FilterCase{222, "Field", "Calculation", false, false},
                                           FilterCase{222, "Calculation", "Chunk", false, false},
                                           FilterCase{222, "Chunk", "Reference", false, false},
                                           FilterCase{222, "Reference", "Type", false, false},
                                           FilterCase{222, "Calculation", "Type", false, true},
                                           FilterCase{222, "Field", "FieldType", false, true},
                                           FilterCase{222, "Reference", "Comment", false, true},
                                           FilterCase{222, "Field", "chunk", false, true}),
                         parent_and_child);

// FileName is kept even under a parent named "Anything". The parent check therefore does not
// reject it.
INSTANTIATE_TEST_SUITE_P(
    Relationships, ElementFilter,
    ::testing::Values(FilterCase{333, "Relationship", "ParentField", true, false},
                      FilterCase{333, "Relationship", "ChildField", true, false},
                      FilterCase{333, "Relationship", "Relation", false, false},
                      FilterCase{333, "ParentField", "Reference", false, false},
                      FilterCase{333, "Relation", "Name", false, false},
                      FilterCase{333, "Reference", "ID", false, false},
                      FilterCase{333, "Anything", "FileName", false, false},
                      FilterCase{333, "Reference", "Type", false, true},
                      FilterCase{333, "Reference", "RelationshipName", false, true},
                      FilterCase{333, "Relation", "Chunk", false, true}),
    parent_and_child);

// Kinds 17 and 0 skip none of the pairs listed here, even pairs that kinds 111 and 222 skip, such
// as Script/Step and Field/Description.
INSTANTIATE_TEST_SUITE_P(LayoutsAndOthers, ElementFilter,
                         ::testing::Values(FilterCase{444, "Layout", "Description", true, false},
                                           FilterCase{444, "Object", "Description", true, false},
                                           FilterCase{444, "Layout", "Object", false, false},
                                           FilterCase{444, "Layout", "Anything", false, false},
                                           FilterCase{17, "File", "Description", false, false},
                                           FilterCase{17, "Script", "Step", false, false},
                                           FilterCase{0, "Field", "Description", false, false}),
                         parent_and_child);

TEST(ElementNameCodes, KnownNamesHaveTheirCodeAndEveryOtherNameNone) {
    const char* const known[] = {
        "Chunk",       "Reference", "Step",        "Command",          "Description",
        "Calculation", "Relation",  "ParentField", "ChildField",       "Name",
        "ID",          "FileName",  "Type",        "RelationshipName", "Object"};
    // Codes are expected to start at 1 and follow this array's order: "Chunk" is 1 and "Object" is
    // 15. A name inserted into the enumeration's middle shifts every expectation after it.
    int code = 0;
    for (const char* name : known) {
        const ElementName found = element_name_of(name);
        // The pre-increment makes the first expected code 1, not 0.
        EXPECT_EQ(static_cast<int>(found), ++code) << name;
        EXPECT_EQ(element_name_text(found), name);
    }
    // Near misses: an empty string, a different letter case, a plural, a shortened name, a
    // trailing space and an added suffix. Each must give other, so only an exact whole-name match
    // counts.
    for (const char* other : {"", "step", "Steps", "Ste", "IDs", "I", "Name ", "Reference2",
                              "RelationshipNames", "Objects", "Calculatio"})
        EXPECT_EQ(element_name_of(other), ElementName::other) << other;
    EXPECT_EQ(element_name_text(ElementName::other), "");
}

} // namespace
} // namespace qv::test

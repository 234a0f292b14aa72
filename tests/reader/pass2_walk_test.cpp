// Pass-2 bodies with unusual nesting: empty-element children, nested elements of the same name in a
// skipped child, and nesting far deeper than any call stack could follow.

#include "tests/support/reader/pass2_fixture.h"

namespace qv::test {
namespace {

class Pass2Walk : public Pass2Project {};

TEST_F(Pass2Walk, EmptyElementChildIsAChildAndTheWalkGoesOn) {
    list_files({"Main"});
    write_report(
        "main.xml", "Main",
        catalog("FieldCatalog",
                "<Field><Name>C</Name><ID>2</ID><Flag/><FieldType>CALCULATED</FieldType>"
                "<Calculation><Chunk>1</Chunk><Chunk/><Chunk> + 2</Chunk></Calculation>"
                "</Field>\n") +
            catalog("ScriptCatalog",
                    script_element("S", 1,
                                   "<Marker/>" + step("Beep", "<Flag/>" + chunk(" [ x ]")) +
                                       "<Step/>" + step("Beep"))));
    run_passes();

    EXPECT_EQ(field("Main", 2)->formula_text, "1 + 2");
    // "<Marker/>" and "<Step/>" are top-level children of the script: each gives an empty line.
    EXPECT_EQ(*script("Main", 1)->script_text, "<br/>\nBeep [ x ]<br/>\n<br/>\nBeep<br/>\n<br/>\n");
    EXPECT_EQ(script("Main", 1)->step_count, 3);
}

TEST_F(Pass2Walk, SkippedChildHoldingAChildOfItsOwnNameIsSkippedWhole) {
    list_files({"Main"});
    write_report(
        "main.xml", "Main",
        catalog("ScriptCatalog",
                script_element("S", 1,
                               step("Beep", "<Options><Options>x</Options>" + chunk(" hidden") +
                                                "</Options>" + chunk(" shown")))));
    run_passes();
    EXPECT_EQ(*script("Main", 1)->script_text, "Beep shown<br/>\n<br/>\n");
}

TEST_F(Pass2Walk, DeepNestingInALayoutBodyIsWalkedWithoutRecursion) {
    list_files({"Main"});
    const int depth = 100000;
    std::string body;
    body.reserve(depth * 20);
    for (int i = 0; i < depth; ++i)
        body += "<Object>";
    body += "<Type>Field</Type>" + field_ref("F", 1, "Main");
    for (int i = 0; i < depth; ++i)
        body += "</Object>";
    write_report(
        "main.xml", "Main",
        catalog("FieldCatalog", text_field("F", 1)) +
            catalog("LayoutCatalog", "<Layout><Name>L</Name><ID>1</ID>" + body + "</Layout>\n"));
    run_passes();
    EXPECT_EQ(layout("Main", 1)->layout_fields->count(), 1);
    EXPECT_EQ(file("Main")->fields_on_layouts, 1);
}

TEST_F(Pass2Walk, HeadsAreBoundByTheirElementAsInPassOne) {
    list_files({"Main"});
    // The first field has no Name: pass 1 drops it, and pass 2 must not pair its ID with the next
    // element's Name.
    write_report("main.xml", "Main",
                 catalog("FieldCatalog",
                         "<Field><ID>5</ID></Field>\n<Field><Name>B</Name><ID>7</ID></Field>\n"
                         "<Wrapper><Field><ID>8</ID><Name>N</Name></Field></Wrapper>\n"
                         "<Field><ID>9</ID><Name>Hidden</Name><Field/></Field>\n"));
    run_passes();
    EXPECT_EQ(field("Main", 5), nullptr);
    ASSERT_NE(field("Main", 7), nullptr);
    EXPECT_NE(field("Main", 8), nullptr);
    EXPECT_NE(field("Main", 9), nullptr);
    EXPECT_EQ(file("Main")->field_tree.node_count, 3);
}

} // namespace
} // namespace qv::test

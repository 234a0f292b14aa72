// Pass 2 across files: references resolved in this file or another, their registrations and
// dependency counts, and missing objects recorded as occurrences.

#include "model/script_step.h"
#include "settings/program_sets.h"
#include "tests/support/reader/pass2_fixture.h"

namespace qv::test {
namespace {

// Each test lists the project files, writes their reports, runs both passes, and then inspects the
// objects the passes resolved and registered.
class Pass2Resolution : public Pass2Project {};

// Calc names A of Main twice and B of Other twice. This checks that repeated references merge in
// the registrations but not in the dependency counts.
TEST_F(Pass2Resolution, CalculationUsesFieldsOfBothFilesWithRegistrationsAndDependencyCounts) {
    list_files({"Main", "Other"});
    write_report("main.xml", "Main",
                 catalog("FieldCatalog",
                         text_field("A", 1) +
                             calc_field("Calc", 2,
                                        chunk("Sum ( ") + field_ref("A", 1, "Main") + chunk(", ") +
                                            field_ref("A", 1, "Main") + chunk(", ") +
                                            field_ref("B", 7, "Other") + chunk(", ") +
                                            field_ref("B", 7, "Other") + chunk(" )"))));
    // Other declares B with the same ID 7 that Main's reference carries, so the reference resolves
    // across files.
    write_report("other.xml", "Other", catalog("FieldCatalog", text_field("B", 7)));
    run_passes();

    FieldObject* calc = field("Main", 2);
    ASSERT_NE(calc, nullptr);
    // A space follows each field name in the formula text. For example, chunk "Sum ( ", then "A"
    // plus a space, then chunk ", " gives "Sum ( A , ". The last B's space followed by " )" gives
    // the double space before the bracket.
    EXPECT_EQ(calc->formula_text, "Sum ( A , A , B , B  )");
    ASSERT_TRUE(calc->field_calc_fields);
    // The four references collapse to two distinct fields.
    EXPECT_EQ(calc->field_calc_fields->count(), 2);
    // Each used field lists Calc as a user once, even though Calc names it twice.
    EXPECT_EQ(field("Main", 1)->field_calc_users->node_count, 1);
    EXPECT_EQ(field("Other", 7)->field_calc_users->node_count, 1);

    // Uses across files count once per reference; uses inside one file not at all.
    FmpFile* main_file = file("Main");
    FmpFile* other_file = file("Other");
    // Both cross-file references to B are counted, in Other's table under Main's number and in
    // Main's table under Other's number.
    EXPECT_EQ(other_file->dependency.at(main_file->file_number, 2), 2);
    EXPECT_EQ(main_file->dependency.at(other_file->file_number, 10), 2);
    EXPECT_EQ(main_file->dependency.at(main_file->file_number, 2), 0);
    // The field of the other file shows with its file's name in front on the same-page link.
    EXPECT_NE(calc->formula_display_text.find("<strong>Other:</strong>B"), std::string::npos);
}

// Field ID 99 does not exist in Main, which is a listed file. The miss counts as a script error on
// both the field and its file, and the formula display marks the name with the scripterror class.
TEST_F(Pass2Resolution, MissingFieldInCalculationIsRecordedAsFatalError) {
    list_files({"Main"});
    write_report("main.xml", "Main",
                 catalog("FieldCatalog",
                         calc_field("Calc", 2, chunk("1 + ") + field_ref("Gone", 99, "Main"))));
    run_passes();

    FieldObject* calc = field("Main", 2);
    EXPECT_EQ(calc->ew_count(SCR_ERR), 1);
    EXPECT_EQ(file("Main")->ew_occurrences[SCR_ERR], 1);
    EXPECT_NE(calc->formula_display_text.find("scripterror"), std::string::npos);
}

// The referenced file "Elsewhere" is not in the project. The miss therefore counts as a
// missing-file occurrence rather than a script error, and the step text shows the file name in
// front of the script name.
TEST_F(Pass2Resolution, MissingScriptOfAStepIsRecordedAsMissingFileCall) {
    list_files({"Main"});
    write_report(
        "main.xml", "Main",
        catalog("ScriptCatalog",
                script_element("Caller", 1,
                               step("Perform Script", ref("SCRIPT_REF", "Far", 5, "Elsewhere")))));
    run_passes();

    ScriptObject* caller = script("Main", 1);
    EXPECT_EQ(caller->ew_count(FILE_MISSG), 1);
    EXPECT_EQ(caller->ew_count(SCR_ERR), 0);
    EXPECT_NE(caller->script_text->find("hasMissingFile"), std::string::npos);
    EXPECT_NE(caller->script_text->find("<strong>Elsewhere:</strong>Far"), std::string::npos);
}

// Two steps call the same script. Unlike the field references above, the call, the caller
// registration and both dependency entries are recorded once for the pair of scripts.
TEST_F(Pass2Resolution, ScriptCallAcrossFilesIsRegisteredOncePerPair) {
    list_files({"Main", "Other"});
    write_report("main.xml", "Main",
                 catalog("ScriptCatalog",
                         script_element(
                             "Caller", 1,
                             step("Perform Script", ref("SCRIPT_REF", "Callee", 3, "Other")) +
                                 step("Perform Script", ref("SCRIPT_REF", "Callee", 3, "Other")))));
    write_report("other.xml", "Other", catalog("ScriptCatalog", script_element("Callee", 3, "")));
    run_passes();

    EXPECT_EQ(script("Main", 1)->script_calls->count(), 1);
    EXPECT_EQ(script("Other", 3)->script_callers->node_count, 1);
    EXPECT_EQ(file("Other")->dependency.at(file("Main")->file_number, 0), 1);
    EXPECT_EQ(file("Main")->dependency.at(file("Other")->file_number, 7), 1);
}

// ToOther names its child file "OTHER" in capitals and still resolves to Other. ToNowhere names an
// unlisted file.
TEST_F(Pass2Resolution, RelationshipMatchFieldsAcrossFilesAndMissingRelatedFile) {
    list_files({"Main", "Other"});
    // Both relationships share this parent match field, Key of Main.
    const std::string parent = "<ParentField>" + field_ref("Key", 1, "Main") + "</ParentField>";
    write_report("main.xml", "Main",
                 catalog("FieldCatalog", text_field("Key", 1)) +
                     catalog("RelationCatalog",
                             "<Relation><Name>ToOther</Name><ID>1</ID>" + parent + "<ChildField>" +
                                 field_ref("Ref", 4, "OTHER") + "</ChildField></Relation>\n" +
                                 "<Relation><Name>ToNowhere</Name><ID>2</ID>" + parent +
                                 "<ChildField>" + field_ref("X", 4, "Nowhere") +
                                 "</ChildField></Relation>\n"));
    write_report("other.xml", "Other", catalog("FieldCatalog", text_field("Ref", 4)));
    run_passes();

    RelationObject* to_other = relation("Main", "ToOther");
    ASSERT_NE(to_other, nullptr);
    EXPECT_EQ(to_other->parent_match_field, field("Main", 1));
    EXPECT_EQ(to_other->related_match_field, field("Other", 4));
    EXPECT_EQ(to_other->related_file, file("Other"));
    // The match text is only rewritten when the related field cannot be found, so a resolved
    // relationship keeps the text it was created with.
    EXPECT_EQ(to_other->related_match_text, "RELATED MATCH FLD ERR"); // found: text left as created
    EXPECT_EQ(field("Other", 4)->field_relation_users->node_count, 1);
    EXPECT_EQ(file("Other")->dependency.at(file("Main")->file_number, 4), 1);

    RelationObject* to_nowhere = relation("Main", "ToNowhere");
    EXPECT_EQ(to_nowhere->related_file, nullptr);
    EXPECT_EQ(to_nowhere->related_match_field, nullptr);
    // For the missing file, both the file name and the field name are wrapped in hasMissingFile
    // spans in the HTML. The plain text joins them as "file: field".
    EXPECT_EQ(to_nowhere->related_match_text, "Nowhere: X");
    EXPECT_EQ(to_nowhere->related_match_html,
              "<span class=\"hasMissingFile\">\n<strong>Nowhere: </strong></span>"
              "<span class=\"hasMissingFile\">\nX</span>");
    EXPECT_EQ(to_nowhere->ew_count(FILE_MISSG), 1);
    EXPECT_EQ(to_nowhere->ew_count(SCR_ERR), 0);
    EXPECT_EQ(file("Main")->ew_occurrences[FILE_MISSG], 1);
    // The unknown file name is collected once into `missing_file_names`, the run's list of missing
    // files.
    std::vector<std::string> missing;
    walk_string_tree(missing_file_names,
                     [&](const auto* node) { missing.push_back(node->payload); });
    EXPECT_EQ(missing, std::vector<std::string>{"Nowhere"});
}

// The child reference has no `<File>` element. The empty file name matches no project file, so the
// reference is treated as naming a missing file, not as naming Main.
TEST_F(Pass2Resolution, ChildFieldWithoutFileNameDoesNotInheritTheParentsFile) {
    list_files({"Main"});
    write_report(
        "main.xml", "Main",
        catalog("FieldCatalog", text_field("Key", 1)) +
            catalog(
                "RelationCatalog",
                "<Relation><Name>Self</Name><ID>1</ID><ParentField>" + field_ref("Key", 1, "Main") +
                    "</ParentField><ChildField><Reference><Type>FIELD_REF</Type><Name>Key</Name>"
                    "<ID>1</ID></Reference></ChildField></Relation>\n"));
    run_passes();

    RelationObject* self = relation("Main", "Self");
    EXPECT_EQ(self->parent_match_field, field("Main", 1));
    // The child reference names no file: no project file has an empty name.
    EXPECT_EQ(self->related_match_field, nullptr);
    EXPECT_EQ(self->related_match_text, ": Key");
    EXPECT_EQ(self->ew_count(FILE_MISSG), 1);
}

// The field name arrives escaped and stays escaped in both the text and the HTML. Only the field
// name is wrapped in the scripterror span; the file name stays plain in `<strong>`. The single
// error entry carries code 2.
TEST_F(Pass2Resolution, MissingParentFieldMarksOnlyTheName) {
    list_files({"Main"});
    write_report("main.xml", "Main",
                 catalog("RelationCatalog", "<Relation><Name>R</Name><ID>1</ID><ParentField>" +
                                                field_ref("&lt;Field Missing&gt;", 9, "Main") +
                                                "</ParentField></Relation>\n"));
    run_passes();

    RelationObject* r = relation("Main", "R");
    EXPECT_EQ(r->parent_match_field, nullptr);
    EXPECT_EQ(r->parent_match_html,
              "<strong>Main: </strong><span class=\"scripterror\">\n&lt;Field Missing&gt;</span>");
    EXPECT_EQ(r->parent_match_text, "Main: &lt;Field Missing&gt;");
    EXPECT_EQ(r->ew_count(SCR_ERR), 1);
    ASSERT_TRUE(r->ew_entries());
    ASSERT_EQ(r->ew_entries()->count(), 1);
    EXPECT_EQ(r->ew_entries()->begin()->code, 2);
}

// The relationship name is written with &apos; but stored decoded as "Joe's". A layout field shown
// through the relationship and a step referencing it both find it, with no script errors.
TEST_F(Pass2Resolution, RelationshipWhoseNameHoldsAnApostropheIsFoundFromStepsAndLayouts) {
    list_files({"Main"});
    write_report(
        "main.xml", "Main",
        catalog("FieldCatalog", text_field("Key", 1)) +
            catalog("RelationCatalog", "<Relation><Name>Joe&apos;s</Name><ID>1</ID></Relation>\n") +
            catalog("LayoutCatalog", "<Layout><Name>L</Name><ID>1</ID><Object><Type>Field</Type>" +
                                         field_ref("Key", 1, "Main", "Joe&apos;s") +
                                         "</Object></Layout>\n") +
            catalog("ScriptCatalog",
                    script_element("S", 1,
                                   step("Go to Related Record",
                                        ref("RELATIONSHIP_REF", "Joe&apos;s", 0, "Main")))));
    run_passes();

    RelationObject* joes = relation("Main", "Joe's");
    ASSERT_NE(joes, nullptr);
    EXPECT_EQ(script("Main", 1)->ew_count(SCR_ERR), 0);
    EXPECT_EQ(joes->relation_script_users->node_count, 1);
    EXPECT_EQ(layout("Main", 1)->ew_count(SCR_ERR), 0);
    EXPECT_EQ(joes->relation_layout_users->node_count, 1);
    ASSERT_TRUE(layout("Main", 1)->layout_field_rows);
    // The layout row pairs the field with the relationship it is shown through.
    const LayoutFieldEntry& entry = *layout("Main", 1)->layout_field_rows->begin();
    EXPECT_EQ(entry.relation, joes);
    EXPECT_EQ(entry.field, field("Main", 1));
}

// Two identical objects show Key directly, and a third shows it through a relationship that does
// not exist. The identical objects merge into one row, giving two rows, and into one distinct
// field. `fields_on_layouts` counts all three objects. The unresolved relationship gives a script
// error whose text names "NoSuchRel::Key".
TEST_F(Pass2Resolution, LayoutFieldsThroughMissingRelationshipAndRepeatedFields) {
    list_files({"Main"});
    const std::string shown =
        "<Object><Type>Field</Type>" + field_ref("Key", 1, "Main") + "</Object>";
    write_report("main.xml", "Main",
                 catalog("FieldCatalog", text_field("Key", 1)) +
                     catalog("LayoutCatalog", "<Layout><Name>L</Name><ID>1</ID>" + shown + shown +
                                                  "<Object><Type>Field</Type>" +
                                                  field_ref("Key", 1, "Main", "NoSuchRel") +
                                                  "</Object></Layout>\n"));
    run_passes();

    LayoutObject* l = layout("Main", 1);
    EXPECT_EQ(l->layout_field_rows->count(), 2);
    EXPECT_EQ(l->layout_fields->count(), 1);
    EXPECT_EQ(file("Main")->fields_on_layouts, 3);
    EXPECT_EQ(l->ew_count(SCR_ERR), 1);
    EXPECT_EQ(l->ew_text(SCR_ERR).find("NoSuchRel::Key") != std::string::npos, true);
}

// L1 holds a button that performs Go and contains field F, followed by the trigger object. L2
// holds only the trigger. The flags checked at the end must have been cleared by the end of each
// object and each layout, so button state never carries into the trigger or into L2.
TEST_F(Pass2Resolution, ButtonStateEndsWithItsObjectAndItsLayout) {
    list_files({"Main"});
    const std::string button = "<Object><Type>BUTTON</Type><Command>Perform Script</Command>" +
                               ref("SCRIPT_REF", "Go", 1, "Main") + field_ref("F", 1, "Main") +
                               "</Object>";
    // A script reference in an object that is not a button, after a button object: not a button
    // script.
    const std::string trigger =
        "<Object><Type>Text</Type>" + ref("SCRIPT_REF", "Gone", 9, "Main") + "</Object>";
    write_report("main.xml", "Main",
                 catalog("LayoutCatalog", "<Layout><Name>L1</Name><ID>1</ID>" + button + trigger +
                                              "</Layout>\n" + "<Layout><Name>L2</Name><ID>2</ID>" +
                                              trigger + "</Layout>\n") +
                     catalog("ScriptCatalog", script_element("Go", 1, "")) +
                     catalog("FieldCatalog", text_field("F", 1)));
    run_passes();

    // Go is registered as a button script on one layout, L1.
    EXPECT_EQ(script("Main", 1)->script_button_layouts->node_count, 1);
    // A field inside a button is on the layout but not counted among its fields.
    EXPECT_EQ(layout("Main", 1)->layout_fields->count(), 1);
    // F is on L1's field list, but a field inside a button adds nothing to the file's count of
    // fields on layouts.
    EXPECT_EQ(file("Main")->fields_on_layouts, 0);
    EXPECT_EQ(layout("Main", 1)->ew_count(FILE_MISSG), 0);
    EXPECT_EQ(layout("Main", 2)->ew_count(FILE_MISSG), 0);
    // Both button flags are globals. After the run they must be back to false, so a later layout
    // starts outside any button.
    EXPECT_FALSE(in_button_object);
    EXPECT_FALSE(button_performs_script);
}

// The step kind decides how a field is registered. Set Field with a value after the field
// registers a setter. Set Field with only the field registers a use. Cut registers both a setter
// and a use.
TEST_F(Pass2Resolution, FieldReferencesOfStepsAreSetOrUsedByTheStepKind) {
    list_files({"Main"});
    const std::string f = field_ref("F", 1, "Main");
    write_report(
        "main.xml", "Main",
        catalog("FieldCatalog", text_field("F", 1) + text_field("G", 2) + text_field("H", 3)) +
            catalog("ScriptCatalog",
                    script_element("SetsF", 1,
                                   step("Set Field", chunk("[ ") + f + chunk(", \"x\" ]"))) +
                        script_element("UsesG", 2,
                                       step("Set Field", chunk("[ ") + field_ref("G", 2, "Main") +
                                                             chunk(" ]"))) +
                        script_element(
                            "CutsH", 3,
                            step("Cut", chunk("[ ") + field_ref("H", 3, "Main") + chunk(" ]")))));
    run_passes();

    EXPECT_EQ(field("Main", 1)->field_script_setters->node_count, 1);
    EXPECT_EQ(field("Main", 1)->field_script_users->node_count, 0);
    EXPECT_EQ(field("Main", 2)->field_script_setters->node_count, 0);
    EXPECT_EQ(field("Main", 2)->field_script_users->node_count, 1);
    EXPECT_EQ(field("Main", 3)->field_script_setters->node_count, 1);
    EXPECT_EQ(field("Main", 3)->field_script_users->node_count, 1);
    // The field parameter follows the command, the held chunk after it.
    const std::string& text = *script("Main", 1)->script_text;
    // The held chunk ", \"x\" ]" goes after the field's link. The field's link ends in ">\nF</a>",
    // so its position must come first.
    EXPECT_NE(text.find("Set Field[ "), std::string::npos);
    EXPECT_LT(text.find(">\nF</a>"), text.find(", \"x\" ]")) << text;
}

} // namespace
} // namespace qv::test

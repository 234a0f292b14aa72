// Objects whose element comes again (a repeated ID or name, a repeated catalog) keep the body of
// their first element: type code, name checks, references and dependencies count once. IDs that
// are not plain decimal integers end pass 2 as faulty IDs.

#include "diagnostics/reporter.h"
#include "tests/support/console_capture.h"
#include "tests/support/reader/pass2_fixture.h"

#include <limits>

namespace qv::test {
namespace {

// Adds nothing of its own; every test uses Pass2Project's helpers to list files, write reports and
// run both passes.
class RepeatedObjects : public Pass2Project {};

// Builds a NUMBER field element, so that ID 2 can appear first as a number field and then as a
// text field; number_field("Num", 2) puts "2" in its ID.
std::string number_field(const std::string& name, int id) {
    return "<Field><Name>" + name + "</Name><ID>" + std::to_string(id) +
           "</ID><DataType>NUMBER</DataType><FieldType>NORMAL</FieldType></Field>\n";
}

TEST_F(RepeatedObjects, ARepeatedFieldKeepsItsFirstTypeNameChecksAndReferences) {
    category_enabled[LDG_TRLG_BLNK] = true;
    list_files({"Main", "Other"});
    const std::string calc = calc_field("Calc", 3,
                                        chunk("1 + ") + field_ref("B", 7, "Other") + chunk(" + ") +
                                            field_ref("Gone", 99, "Main"));
    // Within one catalog, IDs 1 and 4 repeat with the same element, and ID 2 comes as "Num" and
    // then as "Num as text". Writing the catalog twice makes ID 1 appear six times and the
    // calculation four times, yet only IDs 1 to 4 exist, hence a field_count of 4.
    const std::string fields = text_field("Txt", 1) + text_field("Txt", 1) + text_field("Txt", 1) +
                               number_field("Num", 2) + text_field("Num as text", 2) +
                               text_field(" Lead", 4) + text_field(" Lead", 4) + calc + calc;
    write_report("main.xml", "Main",
                 catalog("FieldCatalog", fields) + catalog("FieldCatalog", fields));
    write_report("other.xml", "Other", catalog("FieldCatalog", text_field("B", 7)));
    run_passes();

    FmpFile* main_file = file("Main");
    EXPECT_EQ(main_file->field_count, 4);
    EXPECT_EQ(field("Main", 1)->type_code, "Txt");
    EXPECT_EQ(field("Main", 2)->type_code, "Num");
    EXPECT_EQ(field("Main", 2)->name, "Num");
    // " Lead" is read four times, but its leading-blank check counts once, both on the object and
    // in the file total.
    EXPECT_EQ(field("Main", 4)->ew_count(LDG_TRLG_BLNK), 1);
    EXPECT_EQ(main_file->ew_occurrences[LDG_TRLG_BLNK], 1);

    // The calculation's references: one use of B, one missing field, one dependency.
    FieldObject* calc_object = field("Main", 3);
    // The formula comes from the first element only. "Gone" (ID 99) is not in Main, so the four
    // copies still give one SCR_ERR.
    EXPECT_EQ(calc_object->formula_text, "1 + B  + Gone ");
    EXPECT_EQ(calc_object->ew_count(SCR_ERR), 1);
    EXPECT_EQ(main_file->ew_occurrences[SCR_ERR], 1);
    EXPECT_EQ(field("Other", 7)->field_calc_users->node_count, 1);
    // Main's cell for Other in kind 10 is 1, not 4, so the dependency is counted once.
    EXPECT_EQ(main_file->dependency.at(file("Other")->file_number, 10), 1);
}

TEST_F(RepeatedObjects, ARepeatedScriptReadsItsStepsOnce) {
    list_files({"Main"});
    const std::string go = script_element("Go", 1, step("Halt Script") + step("Beep"));
    write_report("main.xml", "Main", catalog("ScriptCatalog", go + go + go));
    run_passes();
    EXPECT_EQ(file("Main")->script_count, 1);
    // Go is written three times with two steps each; a steps_read of 2 shows that only the first
    // copy's steps were read.
    EXPECT_EQ(steps_read, 2);
    EXPECT_EQ(script("Main", 1)->ew_count(HAS_HALT), 1);
}

TEST_F(RepeatedObjects, ASecondElementWithAKeyAlreadyReadIsNamedInAWarningAndLeftOut) {
    struct Case {
        const char* kind;
        std::string catalogs;
        std::string warning; ///< what follows "*** Warning " on the error stream
    };
    // 17 is the length of "*** Warning 204: ", so the warning's second line starts under the text
    // after the number.
    const std::string indent(17, ' ');
    const Case cases[] = {
        {"field", catalog("FieldCatalog", text_field("Price", 12) + text_field("Cost", 12)),
         "204: Field ID 12 is used twice:\n" + indent + "\"Price\" is kept, \"Cost\" is left out."},
        {"layout",
         catalog("LayoutCatalog", "<Layout><Name>Entry</Name><ID>3</ID></Layout>\n"
                                  "<Layout><Name>O&apos;Brien</Name><ID>3</ID></Layout>\n"),
         "204: Layout ID 3 is used twice:\n" + indent +
             "\"Entry\" is kept, \"O'Brien\" is left out."},
        {"relationship (keyed by name)",
         catalog("RelationCatalog", "<Relation><Name>ToOther</Name><ID>1</ID></Relation>\n"
                                    "<Relation><Name>ToOther</Name><ID>2</ID></Relation>\n"),
         "204: Relation name is used twice:\n" + indent +
             "\"ToOther\" is kept, \"ToOther\" is left out."},
        {"script",
         catalog("ScriptCatalog", script_element("Go", -5, step("Beep")) +
                                      script_element("Stop", -5, step("Halt Script"))),
         "204: Script ID -5 is used twice:\n" + indent + "\"Go\" is kept, \"Stop\" is left out."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Each case resets the model and reports and points xml_input_path at the folder again, so
        // only that case's objects exist when its passes run.
        reset_program_state();
        reports.clear();
        xml_input_path = folder.path() + "/";
        list_files({"Main"});
        write_report("main.xml", "Main", c.catalogs);
        // Counting the warnings as a difference means warning_count need not start at zero.
        const int warnings = warning_count;
        // The capture is made before run_passes, so the warning lands in console.err(); its
        // destructor restores both streams at the end of each iteration.
        test::ConsoleCapture console;
        run_passes();
        EXPECT_EQ(console.err(), "\n*** Warning " + c.warning + "\n\n");
        EXPECT_EQ(warning_count - warnings, 1);
    }
    // The first object stays as it was read (the script case runs last).
    EXPECT_EQ(script("Main", -5)->name, "Go");
    EXPECT_EQ(file("Main")->script_count, 1);
    EXPECT_EQ(steps_read, 1);
}

TEST_F(RepeatedObjects, AnIdThatIsNotAPlainDecimalIntegerIsAFaultyId) {
    // These are letters, an empty ID, a hex prefix, a digit run followed by a letter, twenty
    // digits, and 9223372036854775808, which is one past the int64 maximum.
    const char* const faulty_ids[] = {
        "abc", "", "0x1F", " 12x", "99999999999999999999", "9223372036854775808"};
    for (const char* id : faulty_ids) {
        SCOPED_TRACE(id);
        reset_model_state();
        reports.clear();
        list_files({"Main"});
        write_report("main.xml", "Main",
                     catalog("FieldCatalog", "<Field><Name>F</Name><ID>" + std::string(id) +
                                                 "</ID><DataType>TEXT</DataType></Field>"));
        // EXPECT_EXIT runs run_passes in a child process, which must end with code 1 and error
        // 810; the backslashes escape the asterisks and parentheses in the regular expression.
        EXPECT_EXIT(run_passes(), ::testing::ExitedWithCode(1),
                    "\\*\\*\\* Error 810: illegal character\\(s\\) in value of XML <ID>: ");
    }
}

// Blanks around " 12 " are skipped, and both int64 limits are read, which bounds the rejected
// value one past the maximum above.
TEST_F(RepeatedObjects, IdsWithWhiteSpaceAroundOrAtTheEndsOfTheRangeAreRead) {
    list_files({"Main"});
    write_report("main.xml", "Main",
                 catalog("FieldCatalog",
                         "<Field><Name>A</Name><ID> 12 </ID><DataType>TEXT</DataType></Field>"
                         "<Field><Name>B</Name><ID>9223372036854775807</ID>"
                         "<DataType>TEXT</DataType></Field>"
                         "<Field><Name>C</Name><ID>-9223372036854775808</ID>"
                         "<DataType>TEXT</DataType></Field>"));
    run_passes();
    EXPECT_EQ(file("Main")->field_count, 3);
    EXPECT_EQ(field("Main", 12)->name, "A");
    EXPECT_EQ(field("Main", std::numeric_limits<std::int64_t>::max())->name, "B");
    EXPECT_EQ(field("Main", std::numeric_limits<std::int64_t>::min())->name, "C");
}

} // namespace
} // namespace qv::test

// Malformed reports that pass 1 accepts and pass 2 refuses: each ends the run with its numbered
// error (exit status 1), and a listed file whose report cannot be read names the path it built.

#include "tests/support/console_texts.h"
#include "tests/support/reader/pass2_fixture.h"

#include <iostream>

namespace qv::test {
namespace {

// The indentation that opens the second line of a two-line error message; the 805 and 809
// expectations put it between the closing-tag line and the "while processing" line.
const std::string continuation = "\n               ";

// One refused report. The `name` becomes the test's name through the lambda at the end of the
// instantiation, so it must be unique and usable as an identifier. The `catalogs` markup is
// written into main.xml as the whole body of file Main.
struct Malformed {
    const char* name;
    std::string catalogs;
    std::string message; // what follows "*** Error " on the error stream
};

// Each parameter builds a fresh one-file project named Main. That file holds only the case's
// catalogs, so the case's error is the only one the run can meet.
class Pass2Errors : public Pass2Project, public ::testing::WithParamInterface<Malformed> {};

// Each ends the run with its numbered error.
TEST_P(Pass2Errors, EndTheRun) {
    // `EXPECT_EXIT` runs the block in a child process. The `std::exit(0)` after `run_passes` turns
    // a run that is not refused into status 0, so the test passes only if pass 2 ends the process
    // with status 1. The leading "\n" in the pattern makes the message start a line on the error
    // stream.
    const Malformed& c = GetParam();
    list_files({"Main"});
    write_report("main.xml", "Main", c.catalogs);
    EXPECT_EXIT(
        {
            run_passes();
            std::exit(0);
        },
        ::testing::ExitedWithCode(1), literal_pattern("\n*** Error " + c.message + "\n"));
}

// Opens a script named S with ID 1 and leaves it unclosed, so each case appends its own bad body
// and then the closing `</Script>`.
const std::string one_script = "<Script><Name>S</Name><ID>1</ID>";

// The messages show how each fault is reported. A character reference or a non-ASCII character in
// an ID gives 810, with the value echoed (é as &#233;), and an empty ID is named as such. A
// reference type not allowed in the object gives 812, 815 or 824: a known type is shown as a
// number (3 for RELATIONSHIP_REF, 6 for TABLE_REF, 1 for FUNCTION_REF, 0 when `<Type>` is
// missing), and an unknown type word is shown as written.
INSTANTIATE_TEST_SUITE_P(
    Reports, Pass2Errors,
    ::testing::Values(
        Malformed{"IdWithReference",
                  catalog("FieldCatalog", "<Field><Name>A</Name><ID>&#49;</ID></Field>\n"),
                  "810: illegal character(s) in value of XML <ID>: &#49;"},
        Malformed{"EmptyId", catalog("FieldCatalog", "<Field><Name>A</Name><ID></ID></Field>\n"),
                  "810: illegal character(s) in value of XML <ID>: (the ID is empty)"},
        Malformed{"IdWithWideCharacter",
                  catalog("ScriptCatalog", "<Script><Name>S</Name><ID>1\u00e9</ID></Script>\n"),
                  "810: illegal character(s) in value of XML <ID>: 1&#233;"},
        Malformed{"IdFollowedByTag",
                  catalog("LayoutCatalog", "<Layout><Name>L</Name><ID>5<b/></ID></Layout>\n"),
                  "811: unexpected tag or EOF following value of XML element <ID>"},
        Malformed{
            "RelationshipInCalculation",
            catalog("FieldCatalog", calc_field("C", 1, ref("RELATIONSHIP_REF", "R", 0, "Main"))),
            "812: illegal XML reference type in FIELD object: 3"},
        Malformed{
            "CalculationReferenceWithoutType",
            catalog("FieldCatalog", calc_field("C", 1, "<Reference><Name>X</Name></Reference>")),
            "812: illegal XML reference type in FIELD object: 0"},
        Malformed{"UnknownTypeWord",
                  catalog("FieldCatalog", calc_field("C", 1, ref("BOGUS_REF", "X", 1, "Main"))),
                  "812: illegal XML reference type in FIELD object: BOGUS_REF"},
        Malformed{
            "StepReferenceWithoutType",
            catalog("ScriptCatalog",
                    script_element("S", 1, step("Beep", "<Reference><Name>X</Name></Reference>"))),
            "815: illegal XML reference type in SCRIPT object: 0"},
        Malformed{"FunctionOnLayout",
                  catalog("LayoutCatalog", "<Layout><Name>L</Name><ID>1</ID>" +
                                               ref("FUNCTION_REF", "Abs", 0, "Main") +
                                               "</Layout>\n"),
                  "824: illegal XML reference type in LAYOUT object: 1"},
        Malformed{"TableOnLayout",
                  catalog("LayoutCatalog", "<Layout><Name>L</Name><ID>1</ID><Object>" +
                                               ref("TABLE_REF", "T", 0, "Main") +
                                               "</Object></Layout>\n"),
                  "824: illegal XML reference type in LAYOUT object: 6"},
        Malformed{"TextBetweenChildren",
                  catalog("ScriptCatalog", one_script + "junk" + step("Beep") + "</Script>\n"),
                  "808: illegal character in XML input: decimal code = (106)"},
        Malformed{"ForeignClosingTag",
                  catalog("ScriptCatalog",
                          one_script + "<Step><Command>Beep</Command></Stepx></Step></Script>\n"),
                  "805: unexpected closing tag </Stepx>" + continuation +
                      "while processing XML element <Step>"},
        Malformed{
            "LeafClosedByAnotherTag",
            catalog("ScriptCatalog", one_script + "<Step><Command>Beep</Cmd></Step></Script>\n"),
            "809: unexpected closing tag </Cmd>" + continuation +
                "while processing XML element <Command>"},
        Malformed{"MixedContent",
                  catalog("ScriptCatalog",
                          one_script + "<Step><Command>Beep<b>x</b></Command></Step></Script>\n"),
                  "803: bad tag or unexpected EOF while searching for closing tag </Command>"}),
    [](const ::testing::TestParamInfo<Malformed>& info) { return std::string(info.param.name); });

// Checks, without parameters, the file-level failures of pass 2, its console output, and an error
// that lets reading go on.
class Pass2Files : public Pass2Project {};

// "Unread" is listed but never given a report, and Main's report is valid. The 800 message quotes
// `xml_input_path` with nothing after it, which is the path the run built for the unread file.
TEST_F(Pass2Files, ListedFileWithoutReportNamesThePathWithoutOpeningIt) {
    list_files({"Main", "Unread"});
    write_report("main.xml", "Main", catalog("FieldCatalog", text_field("A", 1)));
    EXPECT_EXIT(
        {
            run_passes();
            std::exit(0);
        },
        ::testing::ExitedWithCode(1),
        literal_pattern("\n*** Error 800: unable to open XML file: \"" + xml_input_path +
                        "\" for input.\n"));
}

// The passes are driven by hand so the report can be deleted between them. `pass_number` is set
// before each read because the same reading code serves both passes. This time the 800 message
// quotes the full path, ending in main.xml.
TEST_F(Pass2Files, ReportGoneBeforePassTwo) {
    list_files({"Main"});
    write_report("main.xml", "Main", catalog("FieldCatalog", text_field("A", 1)));
    EXPECT_EXIT(
        {
            pass_number = 1;
            read_xml_objects((xml_input_path + "main.xml").c_str(), "main.xml");
            std::remove((xml_input_path + "main.xml").c_str());
            pass_number = 2;
            walk_files(file_tree_root, read_xml_details);
            std::exit(0);
        },
        ::testing::ExitedWithCode(1),
        literal_pattern("\n*** Error 800: unable to open XML file: \"" + xml_input_path +
                        "main.xml\" for input.\n"));
}

// After pass 1 has created field A with ID 1, the report is rewritten to declare field B with ID 2
// instead. Pass 2 then looks up an object pass 1 never made, which ends the run with 734.
TEST_F(Pass2Files, ObjectThatPassOneDidNotCreate) {
    list_files({"Main"});
    write_report("main.xml", "Main", catalog("FieldCatalog", text_field("A", 1)));
    EXPECT_EXIT(
        {
            pass_number = 1;
            read_xml_objects((xml_input_path + "main.xml").c_str(), "main.xml");
            write_utf16_file(folder / "main.xml", "<File><Name>Main</Name>" +
                                                      catalog("FieldCatalog", text_field("B", 2)) +
                                                      "</File>");
            pass_number = 2;
            walk_files(file_tree_root, read_xml_details);
            std::exit(0);
        },
        ::testing::ExitedWithCode(1),
        literal_pattern("\n*** Error 734: *** Unexpected null FMP object pointer\n"));
}

// The file name "A&B" must be escaped in the XML as A&amp;B, and the console line shows it
// decoded. Stdout is captured only around pass 2, so only pass 2's lines are compared.
TEST_F(Pass2Files, ConsoleLinesOfPassTwo) {
    list_files({"A&B"});
    write_report("ab.xml", "A&amp;B", catalog("FieldCatalog", text_field("A", 1)));
    pass_number = 1;
    read_xml_objects((xml_input_path + "ab.xml").c_str(), "ab.xml");
    pass_number = 2;
    ::testing::internal::CaptureStdout();
    walk_files(file_tree_root, read_xml_details);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "\nReading file: ab.xml\n\n Processing FMP file: A&B\n");
}

// A tag inside a `<Name>` value is reported as 806 but does not end the run, so no `EXPECT_EXIT`
// wrapper is needed here.
TEST_F(Pass2Files, NameWithTagIsCountedAndReadingGoesOn) {
    list_files({"Main"});
    write_report(
        "main.xml", "Main",
        catalog("RelationCatalog", "<Relation><Name>R<i/>x</Name><ID>1</ID></Relation>\n"));
    ::testing::internal::CaptureStderr();
    // Stderr is captured across both passes, which is why the 806 line is expected twice.
    run_passes();
    const std::string err = ::testing::internal::GetCapturedStderr();
    // Pass 1 and pass 2 each report the tag once; the name read so far finds the relationship.
    EXPECT_EQ(
        count_of(err, "*** Error 806: unexpected XML tag <i/> while processing XML value <Name>"),
        2);
    // The relationship is stored under "R", the text read before `<i/>`. The "x" after the tag is
    // not part of the name.
    EXPECT_NE(relation("Main", "R"), nullptr);
}

} // namespace
} // namespace qv::test

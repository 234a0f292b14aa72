// Pass 1 over small UTF-16LE reports: matching a report to its file, object creation by name and
// ID, the name checks, repeated keys, name search, and the fatal report errors.
#include "diagnostics/program_state.h"
#include "diagnostics/reporter.h"
#include "model/fmp_file.h"
#include "model/object_trees.h"
#include "model/search_counts.h"
#include "reader/element_walker.h"
#include "reader/pass1.h"
#include "settings/categories.h"
#include "settings/project_settings.h"
#include "settings/run_state.h"
#include "tests/support/case_names.h"
#include "tests/support/console_texts.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"
#include "tests/support/utf16_fixture.h"

#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace qv {
namespace {

// Builds a whole report text in which the File element holds the given name and then the catalog
// text, inserted as it stands. The text declares UTF-16, and read writes it out through the UTF-16
// fixture writer.
std::string report(const std::string& file_name, const std::string& catalogs) {
    return "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<FMPReport "
           "type=\"Report\">\n<File>\n<Name>" +
           file_name + "</Name>\n" + catalogs + "</File>\n</FMPReport>\n";
}

// Builds one Field element with Name before ID, then the optional body. Some tests write ID before
// Name inline to show that the order does not matter.
std::string field(const std::string& name, int id, const std::string& body = "") {
    return "<Field><Name>" + name + "</Name><ID>" + std::to_string(id) + "</ID>" + body +
           "</Field>\n";
}

// Each test starts from a reset program state with three listed files numbered 1 to 3. Two of the
// names are stored with an entity and an apostrophe so that report names can be matched against
// them. The two categories the name checks record are switched on.
class Pass1Test : public ::testing::Test {
  protected:
    void SetUp() override {
        // Runs first, so the files inserted below land in an empty state.
        reset_program_state();
        // The body text is run-wide and grows as elements are walked, so it is emptied here rather
        // than carried over from an earlier test.
        current_body_text.clear();
        // Contacts is number 1, which is why its reports print "File_1".
        contacts = insert_file("Contacts", 1);
        // Listed with the entity still encoded; MatchesEntitiesAndApostrophesOfTheListedName reads
        // a report named "a&amp;b" against it.
        insert_file("A&amp;B", 2);
        insert_file("O'Hara", 3);
        // Called only after all three files are listed.
        allocate_dependency_matrices();
        // The name checks record nothing for a category that is off, as
        // NameChecksOfSwitchedOffCategoriesLeaveNoTrace shows by turning both back off.
        category_enabled[LDG_TRLG_BLNK] = true;
        category_enabled[EMB_PER] = true;
    }
    // Empties the file tree that SetUp filled.
    void TearDown() override { reset_file_tree(); }

    // Writes the report and reads it; the console output goes to `out`.
    bool read(const std::string& text, const std::string& report_name = "c.xml") {
        // EXPECT rather than ASSERT, so the read still runs after a failed write and the test
        // reports both failures.
        EXPECT_TRUE(test::write_utf16_file(folder / report_name, text));
        ::testing::internal::CaptureStdout();
        // Gets the full path to open and the bare report name, which appears in the "Reading
        // file:" line and is stored as the file's xml_report_name.
        const bool result = read_xml_objects((folder / report_name).c_str(), report_name);
        // Replaced on every call, so after two reads only the second one's console text is kept.
        out = ::testing::internal::GetCapturedStdout();
        // False when the report names no listed file and true when it was read, as the tests below
        // check.
        return result;
    }

    // Searches the Contacts field tree only and gives null for an absent ID, which is why the
    // tests ASSERT before dereferencing.
    FieldObject* field_by_id(std::int64_t id) { return find_field_by_id(contacts->field_tree, id); }

    test::TempFolder folder;
    // Set in SetUp to the first listed file, the one every report below targets.
    FmpFile* contacts = nullptr;
    // Console text of the last read only.
    std::string out;
};

// "Orders" is not listed, so the read returns false and Contacts gets neither objects nor a report
// name.
TEST_F(Pass1Test, ReportOfAnUnlistedFileIsSkipped) {
    EXPECT_FALSE(
        read(report("Orders", "<FieldCatalog>" + field("X", 1) + "</FieldCatalog>"), "o.xml"));
    // The skip message names the file as the report wrote it, after an empty line.
    EXPECT_EQ(out, "\nReading file: o.xml\n\nSkipping XML file for: Orders\n");
    EXPECT_EQ(contacts->field_tree.node_count, 0);
    EXPECT_EQ(contacts->xml_report_name, "");
}

// "CONTACTS" matches the listed "Contacts" although the case differs. Catalogs are read in any
// order, even inside an unrelated <Other> element.
TEST_F(Pass1Test, ReadsEveryCatalogWhereItStands) {
    const std::string text =
        report("CONTACTS",
               "<ScriptCatalog><Script><Name>Go</Name><ID>7</ID><Step><Command>If</Command></"
               "Step></Script>"
               "<Script><ID>8</ID><Name>- </Name></Script></ScriptCatalog>\n"
               "<FieldCatalog>" +
                   field("First", 3) + "<Field><ID>1</ID><Name>Last</Name></Field>" +
                   "<Field><Name>O&apos;Hara &amp; Co</Name><ID>2</ID></Field></FieldCatalog>\n"
                   "<Other><RelationCatalog><Relation><Name>rel</Name><ID>1</ID></Relation>"
                   "<Relation><Name>REL</Name><ID>2</ID></Relation></RelationCatalog></Other>\n"
                   "<LayoutCatalog><Layout><Name>Main</Name><ID>4</ID><Object><Layout>x</Layout></"
                   "Object></Layout>"
                   "<Layout><Name>List</Name><ID>5</ID></Layout></LayoutCatalog>\n");
    // The output shows the report's spelling of the name together with the listed file's number.
    EXPECT_TRUE(read(text));
    EXPECT_EQ(
        out,
        "\nReading file: c.xml\n(reading object list data for FileMaker Pro File_1: CONTACTS)\n");
    EXPECT_EQ(contacts->xml_report_name, "c.xml");

    // custom_order follows the report order starting at 1, not the ID. Field ID 3 comes first and
    // gets 1, ID 1 gets 2, and ID 2 gets 3.
    EXPECT_EQ(contacts->field_count, 3);
    ASSERT_NE(field_by_id(3), nullptr);
    EXPECT_EQ(field_by_id(3)->custom_order, 1);
    EXPECT_EQ(field_by_id(1)->name, "Last");
    EXPECT_EQ(field_by_id(1)->custom_order, 2);
    // "&apos;" is stored as an apostrophe, while "&amp;" stays encoded in the stored name.
    EXPECT_EQ(field_by_id(2)->name, "O'Hara &amp; Co");
    EXPECT_EQ(field_by_id(2)->custom_order, 3);

    // Relationship names that differ only in letter case are two relationships.
    EXPECT_EQ(contacts->relation_count, 2);
    // The relation is looked up by name, the key relations are stored under.
    ASSERT_NE(find_relation_by_name(contacts->relation_tree, "REL"), nullptr);
    EXPECT_EQ(find_relation_by_name(contacts->relation_tree, "REL")->custom_order, 2);

    // The nested "Layout" inside the first layout does not end it: "List" is the second layout.
    EXPECT_EQ(contacts->layout_count, 2);
    ASSERT_NE(find_layout_by_id(contacts->layout_tree, 5), nullptr);
    EXPECT_EQ(find_layout_by_id(contacts->layout_tree, 5)->custom_order, 2);

    // Both scripts count as other scripts. The one named "- " adds nothing to the separator count.
    EXPECT_EQ(contacts->script_count, 2);
    EXPECT_EQ(contacts->separator_script_count, 0);
    EXPECT_EQ(contacts->other_script_count, 2);
    // scripts_read is the total for the run, not for the file.
    EXPECT_EQ(scripts_read, 2);
}

// "a&amp;b" matches the listed "A&amp;B" and prints decoded as "a&b". "O&apos;HARA" matches
// "O'Hara" and prints as "O'HARA".
TEST_F(Pass1Test, MatchesEntitiesAndApostrophesOfTheListedName) {
    EXPECT_TRUE(read(report("a&amp;b", ""), "ab.xml"));
    EXPECT_EQ(out,
              "\nReading file: ab.xml\n(reading object list data for FileMaker Pro File_2: a&b)\n");
    EXPECT_TRUE(read(report("O&apos;HARA", ""), "oh.xml"));
    EXPECT_EQ(
        out,
        "\nReading file: oh.xml\n(reading object list data for FileMaker Pro File_3: O'HARA)\n");
    // Looked up by the listed spelling, which shows the report was stored on that file.
    EXPECT_EQ(find_file(file_tree_root, "O'Hara")->xml_report_name, "oh.xml");
}

// No trimming takes place. The leading blank keeps the name from matching, and the message keeps
// it too, so two spaces follow the colon.
TEST_F(Pass1Test, BlanksAroundTheReportNameMatchNoFile) {
    EXPECT_FALSE(read(report(" Contacts", "")));
    EXPECT_EQ(out, "\nReading file: c.xml\n\nSkipping XML file for:  Contacts\n");
}

// A Field with no ID and an empty <Field/> are dropped. An empty <Name/> gives no name, so the
// later Name "Five" is kept, and of two names the last one, "B", wins. Script 9 has no name and is
// dropped; the other script takes its Name and ID from nested elements.
TEST_F(Pass1Test, IncompleteElementsAreDroppedAndEmptyTagsBeginNothing) {
    const std::string text = report(
        "Contacts", "<FieldCatalog><Field><Name>NoId</Name></Field><Field/>"
                    "<Field><Name/><ID>5</ID><Name>Five</Name></Field>"
                    "<Field><Name>A</Name><Name>B</Name><ID>6</ID></Field></FieldCatalog>"
                    "<ScriptCatalog><Script><ID>9</ID></Script><Script><Deep><Name>S</Name></Deep>"
                    "<Step><Deep><ID>10</ID></Deep></Step></Script></ScriptCatalog>");
    EXPECT_TRUE(read(text));
    // Only fields 5 and 6 remain.
    EXPECT_EQ(contacts->field_tree.node_count, 2);
    EXPECT_EQ(field_by_id(5)->name, "Five");
    EXPECT_EQ(field_by_id(6)->name, "B");
    // Name and ID nested deeper count like direct children.
    EXPECT_EQ(contacts->script_count, 1);
    ASSERT_NE(find_script_by_id(contacts->script_tree, 10), nullptr);
    EXPECT_EQ(find_script_by_id(contacts->script_tree, 10)->name, "S");
    EXPECT_EQ(scripts_read, 1);
}

// B's start tag sits inside A's Step, yet B is read as a script of its own.
TEST_F(Pass1Test, ScriptStartTagInsideStepsBeginsANewScript) {
    EXPECT_TRUE(read(report("Contacts", "<ScriptCatalog><Script><Name>A</Name><ID>1</ID><Step>"
                                        "<Script><Name>B</Name><ID>2</ID></Script></Step></Script>"
                                        "</ScriptCatalog>")));
    EXPECT_EQ(contacts->script_count, 2);
    EXPECT_NE(find_script_by_id(contacts->script_tree, 2), nullptr);
}

// Repeated keys yield the stored object; the file's counts and the run's script total count
// distinct objects only.
TEST_F(Pass1Test, RepeatedIdsAndCatalogsCountDistinctObjects) {
    // Fields, layouts and scripts are keyed by ID and relations by name. "Again" with ID 1 yields
    // the stored "One", and the second "r", with ID 3, yields the stored "r". The second script
    // catalog adds only "U", giving 3 scripts: S, T and U.
    const std::string text = report(
        "Contacts",
        "<FieldCatalog>" + field("One", 1) + field("Two", 2) + field("Again", 1) +
            "</FieldCatalog>" +
            "<LayoutCatalog><Layout><Name>L</Name><ID>1</ID></Layout><Layout><Name>M</Name><ID>2</"
            "ID>"
            "</Layout><Layout><Name>L2</Name><ID>1</ID></Layout></LayoutCatalog>"
            "<RelationCatalog><Relation><Name>r</Name><ID>1</ID></Relation><Relation><Name>s</Name>"
            "<ID>2</ID></Relation><Relation><Name>r</Name><ID>3</ID></Relation></RelationCatalog>"
            "<ScriptCatalog><Script><Name>S</Name><ID>1</ID></Script><Script><Name>T</Name><ID>2</"
            "ID>"
            "</Script><Script><Name>S2</Name><ID>1</ID></Script></ScriptCatalog>"
            "<ScriptCatalog><Script><Name>S</Name><ID>1</ID></Script><Script><Name>U</Name><ID>3</"
            "ID>"
            "</Script></ScriptCatalog>");
    EXPECT_TRUE(read(text));
    EXPECT_EQ(contacts->field_count, 2);
    EXPECT_EQ(field_by_id(1)->name, "One");
    // The repeat keeps the first object's order number as well as its name.
    EXPECT_EQ(field_by_id(1)->custom_order, 1);
    EXPECT_EQ(contacts->layout_count, 2);
    EXPECT_EQ(contacts->relation_count, 2);
    // ID 1, not 3: the first "r" read is the one stored.
    EXPECT_EQ(find_relation_by_name(contacts->relation_tree, "r")->id, 1);
    EXPECT_EQ(contacts->script_count, 3);
    EXPECT_EQ(contacts->other_script_count, 3);
    EXPECT_EQ(scripts_read, 3);

    // A second report of the same file adds nothing; the file keeps the later report's name.
    EXPECT_TRUE(read(text, "again.xml"));
    EXPECT_EQ(contacts->field_count, 2);
    EXPECT_EQ(scripts_read, 3);
    // Only the report name is replaced.
    EXPECT_EQ(contacts->xml_report_name, "again.xml");
}

// One row per name check: the catalog to put the name in and how many blank and period records are
// expected.
struct NameCheckCase {
    const char* case_name;
    const char* catalog; // "Field", "Relation", "Layout" or "Script"
    const char* name;
    int blank_records;
    int period_records;
    // Each '~' marks a blank; it becomes &middot; before the comparison.
    const char* blank_text; // the marked text of the blank record (plain, before encoding)
};

// Takes the Pass1Test fixture and adds the case table as parameter.
class NameCheckTest : public Pass1Test, public ::testing::WithParamInterface<NameCheckCase> {};

// Records blanks and periods.
TEST_P(NameCheckTest, Records) {
    // Builds a catalog holding a single element of the case's kind with ID 1.
    const NameCheckCase& c = GetParam();
    const std::string kind = c.catalog;
    const std::string catalog = kind + "Catalog";
    const std::string element =
        "<" + kind + "><Name>" + c.name + "</Name><ID>1</ID></" + kind + ">";
    ASSERT_TRUE(read(report("Contacts", "<" + catalog + ">" + element + "</" + catalog + ">")));
    // Relations are found by name, all other kinds by ID.
    const ObjectNode* object = nullptr;
    if (kind == "Field")
        object = field_by_id(1);
    if (kind == "Relation")
        object = find_relation_by_name(contacts->relation_tree, c.name);
    if (kind == "Layout")
        object = find_layout_by_id(contacts->layout_tree, 1);
    if (kind == "Script")
        object = find_script_by_id(contacts->script_tree, 1);
    ASSERT_NE(object, nullptr);
    // With one object in one file, the object's count, the file's occurrences and both run totals
    // all equal the case's count.
    EXPECT_EQ(object->ew_count(LDG_TRLG_BLNK), c.blank_records);
    EXPECT_EQ(object->ew_count(EMB_PER), c.period_records);
    EXPECT_EQ(contacts->ew_occurrences[LDG_TRLG_BLNK], c.blank_records);
    EXPECT_EQ(ew_object_totals[EMB_PER], c.period_records);
    EXPECT_EQ(ew_file_totals[LDG_TRLG_BLNK], c.blank_records);
    EXPECT_FALSE(object->ew_entries());
    if (c.blank_records > 0) {
        // The whole name is marked; 0xB7 shows as a middle dot.
        std::string shown;
        // Example: "~Total" becomes "&middot;Total".
        for (char ch : std::string(c.blank_text))
            shown += ch == '~' ? std::string("&middot;") : std::string(1, ch);
        // The whole name is shown inside one span of the blank class, followed by two line breaks.
        EXPECT_EQ(object->ew_text(LDG_TRLG_BLNK),
                  "&nbsp;&nbsp;&nbsp;<span class=\"ldg_trlg_blnk\">\n" + shown +
                      "</span><br/>\n<br/>\n");
        // For a field, a blank record also sets the field tree's flag; other kinds are not checked
        // for it.
        EXPECT_TRUE(contacts->field_tree.ew_flags[LDG_TRLG_BLNK] || kind != "Field");
    }
    if (c.period_records > 0) {
        // The period record carries the name as it was written.
        EXPECT_NE(object->ew_text(EMB_PER).find(std::string(c.name)), std::string::npos);
    }
}

// Leading, trailing and blank-only names are recorded, but an inner blank is not. A period
// anywhere is recorded. " a b" is one record with both blanks marked, and "x. " records both
// checks. Layout and script names are not checked.
INSTANTIATE_TEST_SUITE_P(
    Names, NameCheckTest,
    ::testing::Values(NameCheckCase{"FieldLeadingBlank", "Field", " Total", 1, 0, "~Total"},
                      NameCheckCase{"FieldTrailingBlank", "Field", "Total ", 1, 0, "Total~"},
                      NameCheckCase{"FieldInnerBlank", "Field", "Sub Total", 0, 0, ""},
                      NameCheckCase{"FieldBlankOnly", "Field", " ", 1, 0, "~"},
                      NameCheckCase{"FieldInnerPeriod", "Field", "a.b", 0, 1, ""},
                      NameCheckCase{"FieldLeadingPeriod", "Field", ".a", 0, 1, ""},
                      NameCheckCase{"FieldTrailingPeriod", "Field", "a.", 0, 1, ""},
                      NameCheckCase{"RelationBlanks", "Relation", " a b", 1, 0, "~a~b"},
                      NameCheckCase{"RelationPeriodAndBlank", "Relation", "x. ", 1, 1, "x.~"},
                      NameCheckCase{"LayoutLeadingBlankNotChecked", "Layout", " a.b", 0, 0, ""},
                      NameCheckCase{"ScriptTrailingBlankNotChecked", "Script", "a.b ", 0, 0, ""}),
    [](const auto& info) { return std::string(info.param.case_name); });

// " a.b " would trip both checks, but with the categories off nothing is counted on the field, in
// the run or on the file.
TEST_F(Pass1Test, NameChecksOfSwitchedOffCategoriesLeaveNoTrace) {
    category_enabled[LDG_TRLG_BLNK] = false;
    category_enabled[EMB_PER] = false;
    ASSERT_TRUE(read(report("Contacts", "<FieldCatalog>" + field(" a.b ", 1) + "</FieldCatalog>")));
    EXPECT_EQ(field_by_id(1)->ew_count(LDG_TRLG_BLNK) + field_by_id(1)->ew_count(EMB_PER), 0);
    EXPECT_EQ(ew_occurrence_totals[LDG_TRLG_BLNK] + ew_occurrence_totals[EMB_PER], 0);
    EXPECT_FALSE(contacts->ew_flags[EMB_PER]);
}

// A term matches only in its own case, so "inv" is found nowhere. A name holding a term twice
// counts once for it, and "SubTotal" holds "Total".
TEST_F(Pass1Test, NameSearchCountsEachTermOncePerName) {
    search_strings[0] = "Inv";
    search_strings[1] = "inv";
    search_strings[2] = "Total";
    // Only the first three entries of search_strings are searched.
    search_count = 3;
    const std::string text = report(
        "Contacts",
        "<FieldCatalog>" + field("Inv Total Inv", 1) + field("SubTotal", 2) + "</FieldCatalog>" +
            "<RelationCatalog><Relation><Name>Invoices</Name><ID>1</ID></Relation></"
            "RelationCatalog>"
            "<LayoutCatalog><Layout><Name>Invoice</Name><ID>1</ID></Layout></LayoutCatalog>"
            "<ScriptCatalog><Script><Name>Print Inv</Name><ID>1</ID></Script></ScriptCatalog>");
    ASSERT_TRUE(read(text));
    EXPECT_TRUE(field_by_id(1)->term_hits.found(0));
    // One hit despite "Inv" appearing twice in "Inv Total Inv".
    EXPECT_EQ(field_by_id(1)->term_hits.name_hits(0), 1);
    EXPECT_FALSE(field_by_id(1)->term_hits.found(1));
    EXPECT_TRUE(field_by_id(2)->term_hits.found(2));
    EXPECT_EQ(search_field_name_hits[0], 1);
    // Two: "Inv Total Inv" and "SubTotal".
    EXPECT_EQ(search_field_name_hits[2], 2);
    EXPECT_EQ(search_relation_name_hits[0], 1);
    EXPECT_EQ(contacts->term_relation_name_hits[0], 1);
    EXPECT_EQ(search_layout_name_hits[0], 1);
    EXPECT_EQ(search_script_name_hits[0], 1);
    // 4 = one field + one relation ("Invoices") + one layout ("Invoice") + one script ("Print
    // Inv").
    EXPECT_EQ(search_total_hits[0], 4);
    EXPECT_EQ(search_total_hits[1], 0);
    // All four hits are in Contacts, so one file is counted.
    EXPECT_EQ(search_files_hit[0], 1);
}

// Each field's type number and code follow from its DataType together with FieldType or Global.
// Description text stays out of the body rows. The script after the catalog shows that the walk
// ends in the right place.
TEST_F(Pass1Test, FieldBodiesGiveTypeNumbersAndRows) {
    const std::string text = report(
        "Contacts",
        "<FieldCatalog>" +
            field("Plain", 1, "<DataType>TEXT</DataType><Description>skip me</Description>") +
            field("Calc", 2, "<DataType>NUMBER</DataType><FieldType>CALCULATED</FieldType>") +
            field(
                "Glob", 3,
                "<DataType>DATE</DataType><StorageOptions><Global>TRUE</Global></StorageOptions>") +
            field("Sum", 4, "<DataType>TIME</DataType><FieldType>SUMMARY</FieldType>") +
            field("Bare", 5) + field("Odd", 6, "<DataType> TEXT</DataType>") +
            // An empty-element child is an empty child: the children after it are still read.
            field("WithEmpty", 7,
                  "<Flag/><DataType>BINARY_DATA</DataType><FieldType>CALCULATED</FieldType>") +
            field("NestedEmpty", 8,
                  "<StorageOptions><Indexed/><Global>TRUE</Global></"
                  "StorageOptions><DataType>NUMBER</DataType>") +
            "</FieldCatalog>" +
            "<ScriptCatalog><Script><Name>After</Name><ID>1</ID></Script></ScriptCatalog>");
    ASSERT_TRUE(read(text));
    EXPECT_EQ(field_by_id(1)->type_number, 0);
    EXPECT_EQ(field_by_id(1)->type_code, "Txt");
    EXPECT_EQ(field_by_id(1)->body_rows.find("skip me"), std::string::npos);
    EXPECT_NE(field_by_id(1)->body_rows.find("TEXT"), std::string::npos);
    EXPECT_EQ(field_by_id(2)->type_number, 6);
    EXPECT_TRUE(field_by_id(2)->is_calculation);
    EXPECT_EQ(field_by_id(3)->type_number, 17);
    EXPECT_EQ(field_by_id(4)->type_number, 12);
    // With no DataType the number is 20 and the rows stay empty.
    EXPECT_EQ(field_by_id(5)->type_number, 20);
    EXPECT_EQ(field_by_id(5)->body_rows, "");
    // The blank before TEXT keeps the type from matching, so it gets the same 20 as no type at
    // all.
    EXPECT_EQ(field_by_id(6)->type_number, 20);
    // <Flag/> comes first, yet the DataType and FieldType after it are still read.
    EXPECT_EQ(field_by_id(7)->type_code, "cCon");
    EXPECT_EQ(field_by_id(7)->type_number, 9);
    // <Indexed/> inside StorageOptions does not hide the Global after it.
    EXPECT_EQ(field_by_id(8)->type_code, "gNum");
    EXPECT_EQ(field_by_id(8)->type_number, 16);
    EXPECT_EQ(contacts->script_count, 1);
}

// The Kind text goes into the body rows, but the names under ParentField and ChildField do not.
TEST_F(Pass1Test, RelationBodiesLeaveMatchFieldsOutOfTheRows) {
    ASSERT_TRUE(read(report("Contacts",
                            "<RelationCatalog><Relation><Name>r</Name><ID>1</ID><Kind>equal</Kind>"
                            "<ParentField><Reference><Name>pf</Name></Reference></ParentField>"
                            "<ChildField><Reference><Name>cf</Name></Reference></ChildField>"
                            "</Relation></RelationCatalog>")));
    const RelationObject* relation = find_relation_by_name(contacts->relation_tree, "r");
    ASSERT_NE(relation, nullptr);
    EXPECT_NE(relation->body_rows.find("equal"), std::string::npos);
    EXPECT_EQ(relation->body_rows.find("pf"), std::string::npos);
    EXPECT_EQ(relation->body_rows.find("cf"), std::string::npos);
}

// A tag inside a name counts an error but does not end the run: the read still succeeds and the
// name stops at the tag.
TEST_F(Pass1Test, TagInsideANameIsCountedAndCutsTheName) {
    // Compared as a difference, so errors counted earlier in the run do not matter.
    const int errors_before = error_count;
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(
        read(report("Contacts", "<FieldCatalog><Field><Name>Ab<b>c</b>d</Name><ID>1</ID></Field>"
                                "</FieldCatalog>")));
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(error_count, errors_before + 1);
    EXPECT_NE(err.find("*** Error 806: unexpected XML tag <b> while processing XML value <Name>"),
              std::string::npos);
    EXPECT_EQ(field_by_id(1)->name, "Ab");
}

// One report that must end the run, with the error expected on the error stream.
struct BrokenReport {
    const char* name;
    const char* text; // UTF-8 source of the report
    const char*
        message; // the numbered error as written on the error stream ("PATH" = the report's path)
};

class BrokenReportTest : public Pass1Test, public ::testing::WithParamInterface<BrokenReport> {};

// Ends the run with the numbered error.
TEST_P(BrokenReportTest, EndsTheRun) {
    // Written directly rather than through read, because the run ends before read could capture
    // anything.
    const std::string path = folder / "b.xml";
    ASSERT_TRUE(test::write_utf16_file(path, GetParam().text));
    std::string message = GetParam().message;
    // Only the first "PATH" is replaced by the real path.
    const std::size_t at = message.find("PATH");
    if (at != std::string::npos)
        message.replace(at, 4, path);
    // The read runs in a child process, which must exit with code 1 and write the message as a
    // literal, not as a pattern.
    EXPECT_EXIT(read_xml_objects(path.c_str(), "b.xml"), ::testing::ExitedWithCode(1),
                test::literal_pattern(message));
}

// Error 801 comes when no usable file name is found first: no File element, a closing File first,
// an empty File or Name first, or attributes on File. An unclosed File, FieldCatalog or Script
// gives 803, an unclosed Layout gives 804, and the stray 'x' (code 120) between children gives
// 808.
INSTANTIATE_TEST_SUITE_P(
    Reports, BrokenReportTest,
    ::testing::Values(
        BrokenReport{"NoFileElement", "<Report><Other/></Report>",
                     "\n*** Error 801: can't find FMP file name in XML file \"PATH\".\n"},
        BrokenReport{"ClosingFileTagFirst", "</File><File><Name>Contacts</Name></File>",
                     "*** Error 801: can't find FMP file name"},
        BrokenReport{"EmptyFileElementFirst", "<File/><File><Name>Contacts</Name></File>",
                     "*** Error 801: can't find FMP file name"},
        BrokenReport{"EmptyNameElementFirst", "<File><Name/><Name>Contacts</Name></File>",
                     "*** Error 801: can't find FMP file name"},
        BrokenReport{"FileTagWithAttributes", "<File id=\"1\"><Name>Contacts</Name></File>",
                     "*** Error 801: can't find FMP file name"},
        BrokenReport{
            "FileNotClosed", "<File><Name>Contacts</Name><FieldCatalog></FieldCatalog>",
            "\n*** Error 803: bad tag or unexpected EOF while searching for closing tag </File>\n"},
        BrokenReport{
            "FieldCatalogNotClosed",
            "<File><Name>Contacts</Name><FieldCatalog><Field><Name>a</Name><ID>1</ID></Field>",
            "*** Error 803: bad tag or unexpected EOF while searching for closing tag "
            "</FieldCatalog>"},
        BrokenReport{
            "ScriptNotClosed",
            "<File><Name>Contacts</Name><ScriptCatalog><Script><Name>a</Name><Step>",
            "*** Error 803: bad tag or unexpected EOF while searching for closing tag </Script>"},
        BrokenReport{
            "LayoutNotClosed",
            "<File><Name>Contacts</Name><LayoutCatalog><Layout><Name>a</Name><ID>1</ID><Object>",
            "*** Error 804: unexpected EOF while searching for tag </Layout>"},
        BrokenReport{"TextBetweenFieldChildren",
                     "<File><Name>Contacts</Name><FieldCatalog><Field><Name>a</Name><ID>1</ID>"
                     "<DataType>TEXT</DataType>x<B/></Field></FieldCatalog></File>",
                     "*** Error 808: illegal character in XML input: decimal code = (120)"}),
    test::CaseName());

// A report that does not exist gives error 800 with the path in quotes.
TEST_F(Pass1Test, MissingReportIsErrorEightHundred) {
    const std::string path = folder / "absent.xml";
    EXPECT_EXIT(read_xml_objects(path.c_str(), "absent.xml"), ::testing::ExitedWithCode(1),
                test::literal_pattern("\n*** Error 800: unable to open XML file: \"" + path +
                                      "\" for input.\n"));
}

// A report that cannot be opened because no more files can be opened says so after error 800.
TEST_F(Pass1Test, AReportThatMeetsTheLimitOfOpenFilesIsErrorEightHundredNamingTheLimit) {
    // Skipped when the sanitizers need descriptors of their own.
    if (test::sanitizers_need_descriptors)
        GTEST_SKIP() << "the sanitizers' checks need descriptors beyond the limit";
    const std::string path = folder / "Sales.xml";
    // The report exists, so only the limit can make the open fail.
    folder.write("Sales.xml", "a report");
    // In the child, dup(0) yields the lowest free descriptor, which is then closed. Setting the
    // soft limit to that number leaves no descriptor free: with 0 to 2 open, dup gives 3, the
    // limit becomes 3, and the next open fails. The message then names that limit.
    EXPECT_EXIT(
        {
            // The limit at the lowest free descriptor: the next open finds none.
            const int free_descriptor = ::dup(0);
            ::close(free_descriptor);
            rlimit limit{};
            ::getrlimit(RLIMIT_NOFILE, &limit);
            limit.rlim_cur = static_cast<rlim_t>(free_descriptor);
            ::setrlimit(RLIMIT_NOFILE, &limit);
            read_xml_objects(path.c_str(), "Sales.xml");
        },
        ::testing::ExitedWithCode(1),
        test::literal_pattern("\n*** Error 800: unable to open XML file: \"" + path +
                              "\" for input.\n") +
            "The limit of open files \\([0-9]+\\) was reached\\.\n");
}

} // namespace
} // namespace qv

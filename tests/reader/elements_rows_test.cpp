// Pass-1 element readers: indentation, definition rows and field type codes.

#include "reader/elements.h"
#include "tests/support/reader/pass2_fixture.h"
#include "xml/xml_input_stream.h"

namespace qv::test {
namespace {

// Builds n copies of the "&nbsp;" entity; one indent level is two of them, so level k is nbsp(2 *
// k).
std::string nbsp(int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += "&nbsp;";
    return s;
}

TEST(ElementsIndent, LevelsAreClampedToZeroAndTen) {
    // Negative levels give no indent and levels above 10 stop at 10. So level 1 gives 2 entities,
    // and levels 11 and 1000 give the same 20 entities as level 10.
    const std::vector<std::pair<int, std::string>> cases = {
        {-3, ""},       {0, ""},        {1, nbsp(2)},     {2, nbsp(4)},
        {10, nbsp(20)}, {11, nbsp(20)}, {1000, nbsp(20)},
    };
    for (const auto& [level, expected] : cases)
        EXPECT_EQ(indent_text(level), expected) << level;
}

TEST(ElementsTypeCode, ValuesAndParentsDecideTheCode) {
    struct Value {
        std::string parent, child, text;
    };
    struct Case {
        std::vector<Value> values;
        std::string code;
        bool calculation;
    };
    // Values are fed in order to one field, and the code is built by appending. A Global TRUE
    // under StorageOptions adds "g", CALCULATED adds "c" and SUMMARY adds "s", each where it
    // arrives, so "gcNum" differs from "cgNum". Each DataType appends three letters, so two of
    // them give "NumTxt". Only exact upper-case DataType words under a Field parent count, and
    // NORMAL adds nothing.
    const std::vector<Case> cases = {
        {{{"Field", "DataType", "TEXT"}}, "Txt", false},
        {{{"Field", "DataType", "NUMBER"}}, "Num", false},
        {{{"Field", "DataType", "TIME"}}, "Tim", false},
        {{{"Field", "DataType", "DATE"}}, "Dat", false},
        {{{"Field", "DataType", "BINARY_DATA"}}, "Con", false},
        {{{"Field", "DataType", "text"}}, "", false},
        {{{"Field", "DataType", "Text"}}, "", false},
        {{{"Field", "DataType", " TEXT"}}, "", false},
        {{{"Other", "DataType", "TEXT"}}, "", false},
        {{{"StorageOptions", "Global", "TRUE"}, {"Field", "DataType", "TEXT"}}, "gTxt", false},
        {{{"Field", "Global", "TRUE"}}, "", false},
        {{{"StorageOptions", "Global", "FALSE"}}, "", false},
        {{{"Field", "FieldType", "CALCULATED"}, {"Field", "DataType", "NUMBER"}}, "cNum", true},
        {{{"Field", "DataType", "NUMBER"}, {"Field", "FieldType", "CALCULATED"}}, "cNum", true},
        {{{"Field", "FieldType", "SUMMARY"}, {"Field", "DataType", "NUMBER"}}, "sNum", false},
        {{{"Field", "FieldType", "NORMAL"}, {"Field", "DataType", "DATE"}}, "Dat", false},
        {{{"Field", "DataType", "NUMBER"}, {"Field", "DataType", "TEXT"}}, "NumTxt", false},
        {{{"Field", "FieldType", "CALCULATED"},
          {"StorageOptions", "Global", "TRUE"},
          {"Field", "DataType", "NUMBER"}},
         "gcNum",
         true},
        {{{"StorageOptions", "Global", "TRUE"},
          {"Field", "FieldType", "CALCULATED"},
          {"Field", "DataType", "NUMBER"}},
         "cgNum",
         true},
    };
    for (const Case& c : cases) {
        // A fresh field per case, so codes and the calculation flag do not carry over from the
        // previous case.
        FieldObject field(nullptr, "f", 1);
        for (const Value& v : c.values)
            field_type_code(&field, v.parent, v.child, v.text);
        EXPECT_EQ(field.type_code, c.code) << c.values[0].child << " " << c.values[0].text;
        EXPECT_EQ(field.is_calculation, c.calculation) << c.code;
    }
}

TEST(ElementsTypeCode, OnlyFieldsAreChanged) {
    ScriptObject script(nullptr, "s", 1);
    // Neither a non-field object nor a null pointer may crash; the test only checks that both
    // calls return.
    field_type_code(&script, "Field", "DataType", "TEXT"); // no effect, no failure
    field_type_code(nullptr, "Field", "DataType", "TEXT");
    SUCCEED();
}

TEST(ElementsRows, RowPiecesOfALeafAndEncodedTagNames) {
    XmlInputStream stream;
    FieldObject field(nullptr, "f", 1);
    // At ChildEnd the first string of the returned triple is a row head with the tag name; at
    // LeafValue it is a value cell with the text.
    EXPECT_EQ(
        field_list_element(stream, &field, "Field", "Field", 0, "DataType", "", WalkPart::ChildEnd)
            .first,
        row_head_html + "DataType");
    EXPECT_EQ(field_list_element(stream, &field, "Field", "Field", 0, "DataType", "TEXT",
                                 WalkPart::LeafValue)
                  .first,
              value_cell_html + "TEXT");
    // Level 2 indents by four entities; level 12 is held at 20, as indent_text does.
    EXPECT_EQ(
        field_list_element(stream, &field, "Field", "X", 2, "Y", "", WalkPart::ChildEnd).first,
        row_head_html + nbsp(4) + "Y");
    EXPECT_EQ(
        field_list_element(stream, &field, "Field", "X", 12, "Y", "", WalkPart::ChildEnd).first,
        row_head_html + nbsp(20) + "Y");
    // Values are shown as the report writes them; tag names cannot bring markup into a page.
    EXPECT_EQ(field_list_element(stream, &field, "Field", "Field", 0, "Note", "a &amp; b",
                                 WalkPart::LeafValue)
                  .first,
              value_cell_html + "a &amp; b");
    // Markup characters in a tag name become entities, and a bare '&' becomes "&amp;". Leaf values
    // at LeafValue are copied as given, as the "a &amp; b" case shows.
    EXPECT_EQ(field_list_element(stream, &field, "Field", "Field", 0, "a<img src=\"x\">&b", "",
                                 WalkPart::ChildEnd)
                  .first,
              row_head_html + "a&lt;img src=&quot;x&quot;&gt;&amp;b");
    // An existing numeric character reference in a tag name is kept as written, not escaped a
    // second time.
    EXPECT_EQ(
        field_list_element(stream, &field, "Field", "Field", 0, "Caf&#233;", "", WalkPart::ChildEnd)
            .first,
        row_head_html + "Caf&#233;");
    // A Description leaf yields an empty triple, so it adds no row.
    EXPECT_EQ(field_list_element(stream, &field, "Field", "Field", 0, "Description", "x",
                                 WalkPart::LeafValue),
              TextTriple());
}

TEST(ElementsRows, RelationshipRowsOnlyInPassOne) {
    XmlInputStream stream;
    pass_number = 1;
    EXPECT_EQ(relation_list_element(stream, nullptr, "Relation", "Relation", 0, "Info", "",
                                    WalkPart::ChildEnd)
                  .first,
              row_head_html + "Info");
    // In pass 1, ParentField and ChildField get no row, while other tags such as Info do.
    EXPECT_EQ(relation_list_element(stream, nullptr, "Relation", "Relation", 0, "ParentField", "",
                                    WalkPart::ChildEnd),
              TextTriple());
    EXPECT_EQ(relation_list_element(stream, nullptr, "Relation", "Relation", 0, "ChildField", "",
                                    WalkPart::ChildEnd),
              TextTriple());
    pass_number = 2;
    // After pass 1 the relation reader gives no rows at all.
    EXPECT_EQ(relation_list_element(stream, nullptr, "Relation", "Relation", 0, "Info", "",
                                    WalkPart::ChildEnd),
              TextTriple());
    pass_number = 0;
}

class ElementsPassOne : public Pass2Project {};

// Field G carries a Description, a global storage option and a text data type; relation R has a
// Kind and a ParentField.
TEST_F(ElementsPassOne, DefinitionRowsAndTypeNumbersOfAReport) {
    list_files({"Main"});
    write_report("main.xml", "Main",
                 catalog("FieldCatalog",
                         "<Field><Name>G</Name><ID>1</ID><DataType>TEXT</"
                         "DataType><Description>skip</Description>"
                         "<StorageOptions><Global>TRUE</Global></StorageOptions></Field>\n") +
                     catalog("RelationCatalog",
                             "<Relation><Name>R</Name><ID>1</ID><Kind>equal</Kind><ParentField>" +
                                 field_ref("G", 1, "Main") + "</ParentField></Relation>\n"));
    run_passes();

    const FieldObject* g = field("Main", 1);
    // Rows for DataType, StorageOptions and Global, with Global indented one level. Name, ID and
    // the skipped Description have no row.
    EXPECT_EQ(g->body_rows, row_head_html + "DataType" + value_cell_html + "TEXT" + row_head_html +
                                "StorageOptions" + row_head_html + nbsp(2) + "Global" +
                                value_cell_html + "TRUE");
    EXPECT_EQ(g->type_code, "gTxt");
    // The "gTxt" code goes with type number 15 here.
    EXPECT_EQ(g->type_number, 15);
    EXPECT_FALSE(g->is_calculation);
    // R's rows hold only Kind: Name and ID have no row, and its ParentField is skipped in pass 1.
    EXPECT_EQ(relation("Main", "R")->body_rows, row_head_html + "Kind" + value_cell_html + "equal");
}

TEST_F(ElementsPassOne, WithoutHtmlNoRowsAndTheSameTypeCode) {
    html_report = false;
    // Without rows the readers do nothing at a child's end, so the walk need not call them there.
    EXPECT_EQ(list_element_ends(), ElementNames{0});
    XmlInputStream stream;
    FieldObject loose(nullptr, "f", 1);
    pass_number = 1;
    // Every tag gives an empty triple, whether it is known, unknown or contains '<'.
    for (const std::string tag : {"DataType", "Global", "StorageOptions", "Kind", "a<b"}) {
        EXPECT_EQ(
            field_list_element(stream, &loose, "Field", "Field", 1, tag, "", WalkPart::ChildEnd),
            TextTriple())
            << tag;
        EXPECT_EQ(relation_list_element(stream, nullptr, "Relation", "Relation", 1, tag, "",
                                        WalkPart::ChildEnd),
                  TextTriple())
            << tag;
    }
    list_files({"Main"});
    write_report("main.xml", "Main",
                 catalog("FieldCatalog",
                         "<Field><Name>G</Name><ID>1</ID><FieldType>CALCULATED</FieldType>"
                         "<DataType>NUMBER</DataType><StorageOptions><Global>TRUE</Global>"
                         "</StorageOptions></Field>\n") +
                     catalog("RelationCatalog",
                             "<Relation><Name>R</Name><ID>1</ID><Kind>equal</Kind></Relation>\n"));
    run_passes();

    const FieldObject* g = field("Main", 1);
    EXPECT_EQ(g->body_rows, "");
    // The code is still built: CALCULATED arrives before Global, giving "gcNum", and the field is
    // marked as a calculation.
    EXPECT_EQ(g->type_code, "gcNum");
    EXPECT_TRUE(g->is_calculation);
    EXPECT_EQ(relation("Main", "R")->body_rows, "");
    // html_report is global state, so it is restored before other tests run.
    html_report = true;
    EXPECT_EQ(list_element_ends(), every_element_name);
}

} // namespace
} // namespace qv::test

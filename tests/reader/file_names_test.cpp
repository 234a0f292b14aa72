// FileMaker file names are compared in one decoded form, however a report spells a '"' or a '>'
// (as it stands or as an entity): the report's own name, references' FileName, the related file of
// a relationship and the list of missing files. A listed file that no report filled ends pass 2
// with error 800 naming the report that matched no listed file.

#include "tests/support/reader/pass2_fixture.h"

#include <vector>

namespace qv::test {
namespace {

class FileNames : public Pass2Project {};

std::vector<std::string> missing_files() {
    std::vector<std::string> names;
    walk_string_tree(missing_file_names, [&](const auto* node) { names.push_back(node->payload); });
    return names;
}

TEST_F(FileNames, AReportNameWithARawQuoteOrGreaterThanSignMatchesItsListedFile) {
    const struct {
        const char* label;
        const char* report_name; ///< the File's Name as the report writes it
    } cases[] = {
        {"as it stands", "Say \"Hi\" > Bye"},
        {"as entities", "Say &quot;Hi&quot; &gt; Bye"},
        {"mixed, other letter case", "say &quot;HI\" > bye"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        reset_program_state();
        reports.clear();
        xml_input_path = folder.path() + "/";
        list_files({"Say \"Hi\" > Bye"});
        write_report("say.xml", c.report_name, catalog("FieldCatalog", text_field("F", 1)));
        run_passes();
        FmpFile* const listed = file("Say &quot;Hi&quot; &gt; Bye");
        ASSERT_NE(listed, nullptr);
        EXPECT_EQ(listed->xml_report_name, "say.xml");
        EXPECT_EQ(listed->field_count, 1);
    }
}

TEST_F(FileNames, ReferencesAndRelationshipsFindAFileHoweverItsNameIsSpelt) {
    list_files({"Main", "A\"B"});
    const std::string calc = calc_field(
        "C", 2, field_ref("K", 1, "A\"B") + chunk(" & ") + field_ref("K", 1, "A&quot;B"));
    const std::string parent = "<ParentField>" + field_ref("C", 2, "Main") + "</ParentField>";
    const auto relation_to = [&parent](const std::string& name, int id, const std::string& file) {
        return "<Relation><Name>" + name + "</Name><ID>" + std::to_string(id) + "</ID>" + parent +
               "<ChildField>" + field_ref("K", 1, file) + "</ChildField></Relation>\n";
    };
    write_report("main.xml", "Main",
                 catalog("FieldCatalog", calc) +
                     catalog("RelationCatalog", relation_to("ToAB", 1, "A\"B") +
                                                    relation_to("Lost1", 2, "Gone>\"") +
                                                    relation_to("Lost2", 3, "Gone&gt;&quot;")));
    write_report("ab.xml", "A&quot;B", catalog("FieldCatalog", text_field("K", 1)));
    run_passes();

    FieldObject* const k = field("A&quot;B", 1);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->field_calc_users->node_count, 1);
    EXPECT_EQ(field("Main", 2)->ew_count(SCR_ERR), 0); // both spellings resolved
    EXPECT_EQ(k->field_relation_users->node_count, 1);
    EXPECT_EQ(relation("Main", "ToAB")->related_file, file("A&quot;B"));
    EXPECT_EQ(relation("Main", "ToAB")->related_match_field, k);
    // The missing file is one entry, written as HTML (its markup characters as entities).
    EXPECT_EQ(missing_files(), std::vector<std::string>{"Gone&gt;&quot;"});
}

TEST_F(FileNames, ANameIsNeverTakenForOneItIsAPrefixOfNorTheEmptyNameForAny) {
    // The reader keeps the file names it looked up last (also while it looks ahead of the
    // reference it reads): Part, Part, Parts, no name and Part again.
    list_files({"Main", "Part", "Parts"});
    const std::string terms = field_ref("P", 1, "Part") + chunk(" + ") + field_ref("P", 1, "Part") +
                              chunk(" + ") + field_ref("Q", 1, "Parts") + chunk(" + ") +
                              field_ref("P", 1, "") + chunk(" + ") + field_ref("P", 1, "Part");
    write_report("main.xml", "Main", catalog("FieldCatalog", calc_field("C", 1, terms)));
    write_report("part.xml", "Part", catalog("FieldCatalog", text_field("P", 1)));
    write_report("parts.xml", "Parts", catalog("FieldCatalog", text_field("Q", 1)));
    run_passes();
    EXPECT_EQ(field("Part", 1)->field_calc_users->node_count, 1);
    EXPECT_EQ(field("Parts", 1)->field_calc_users->node_count, 1);
    EXPECT_EQ(field("Main", 1)->ew_count(SCR_ERR), 1); // the reference without a file name
    EXPECT_EQ(error_count, 0);
}

TEST_F(FileNames, AListedFileNoReportFilledNamesTheReportThatMatchedNoListedFile) {
    // (With every report matched the error names the input folder alone: pass2_errors_test.)
    list_files({"Main", "Ghost"});
    write_report("main.xml", "Main", catalog("FieldCatalog", text_field("F", 1)));
    write_report("phantom.xml", "Phantom", catalog("FieldCatalog", text_field("F", 1)));
    write_report("other.xml", "Other", catalog("FieldCatalog", text_field("F", 1)));
    EXPECT_EXIT(
        {
            run_passes();
            std::exit(0);
        },
        ::testing::ExitedWithCode(1),
        "\n\\*\\*\\* Error 800: unable to open XML file: \"" + xml_input_path +
            "phantom\\.xml\" for input\\.\n");
}

} // namespace
} // namespace qv::test

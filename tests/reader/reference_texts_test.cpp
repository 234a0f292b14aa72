// Reference texts of pass 2: calculations, script steps, layout buttons, missing-object markers and
// fields-on-layout entries, over a two-file model built by hand.

#include "diagnostics/program_state.h"
#include "html/links/links.h"
#include "model/fmp_file.h"
#include "model/layout_field_entries.h"
#include "model/object_ref.h"
#include "model/object_trees.h"
#include "model/objects.h"
#include "model/script_step.h"
#include "reader/element_walker.h"
#include "reader/missing_markers.h"
#include "reader/pass2.h"
#include "reader/reference_texts.h"
#include "settings/categories.h"
#include "settings/program_sets.h"
#include "settings/project_settings.h"
#include "tests/support/model/model_fixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qv {
namespace {

// The marking the builders emit: the class attribute, a newline, the body, then the close tag.
std::string span(const std::string& cls, const std::string& body) {
    return "<span class=\"" + cls + "\">\n" + body + "</span>";
}
// The text of one recorded entry: three non-breaking spaces of indent, the entry, then two line
// breaks.
std::string entry(const std::string& highlighted) {
    return "&nbsp;&nbsp;&nbsp;" + highlighted + "<br/>\n<br/>\n";
}
// The span classes for script errors and missing files that the expectations below use.
const std::string se = "scripterror";
const std::string hm = "hasMissingFile";

// Collects the codes of the object's recorded entries in for_each order. It returns an empty
// vector when the object has no entry list at all.
std::vector<int> entry_codes(const ObjectNode& object) {
    std::vector<int> codes;
    if (object.ew_entries())
        object.ew_entries()->for_each([&](const auto* node) { codes.push_back(node->value.code); });
    return codes;
}

// Lists the names recorded in missing_file_names in walk order. The names are stored decoded, as
// "Arch'ive" shows.
std::vector<std::string> missing_files() {
    std::vector<std::string> names;
    walk_string_tree(missing_file_names, [&](auto* node) { names.push_back(node->payload); });
    return names;
}

// File 1 "Sales" (no detail pages) holds the scripts Main and Log, the layout Entry, the fields
// Amount and Total (a calculation) and the relationship "Bill's Lines"; file 2 "Billing" (script
// and field detail pages on) holds the script Post and the field Rate.
class ReferenceTexts : public test::ModelTest {
  protected:
    // All categories are switched off and only SCR_ERR and FILE_MISSG are switched back on, so
    // entries can come from those two alone.
    void SetUp() override {
        ModelTest::SetUp();
        for (bool& on : category_enabled)
            on = false;
        category_enabled[SCR_ERR] = true;
        category_enabled[FILE_MISSG] = true;
        sales = insert_file("Sales", 1);
        billing = insert_file("Billing", 2);
        // The file count is set after both files exist and before the dependency matrices are
        // allocated.
        file_count = 2;
        allocate_dependency_matrices();
        // Only Billing writes script and field detail pages. Links into Billing go to its pages,
        // while Sales links go to the dummy frameset.
        billing->script_output = true;
        billing->field_output = true;

        main_script = add_script(sales, "Main", 10);
        log_script = add_script(sales, "Log", 11);
        post = add_script(billing, "Post", 20);
        entry_layout =
            tree_insert_layout(sales->layout_tree, LayoutObject(sales, "Entry", 30)).node;
        entry_layout->custom_order = 1;
        amount = add_field(sales, "Amount", 40);
        total = add_field(sales, "Total", 41);
        rate = add_field(billing, "Rate", 50);
        lines =
            tree_insert_relation(sales->relation_tree, RelationObject(sales, "Bill's Lines", 60))
                .node;
        lines->custom_order = 1;

        // The builders read current_ref and current_step rather than arguments, so both start
        // cleared for every test.
        clear_object_ref(current_ref);
        reset_step(current_step);
    }

    void TearDown() override {
        clear_object_ref(current_ref);
        // target_file is also nulled explicitly, so current_ref keeps no pointer to a file of this
        // test after ModelTest::TearDown.
        current_ref.target_file = nullptr;
        reset_step(current_step);
        ModelTest::TearDown();
    }

    // Fills the shared current_ref that the builders read. The relationship defaults to empty,
    // meaning a field of the referring table.
    static void set_ref(int type, const std::string& name, std::int64_t id,
                        const std::string& file_name, const std::string& relationship = "") {
        clear_object_ref(current_ref);
        current_ref.ref_type = type;
        current_ref.Name = name;
        current_ref.ID = id;
        current_ref.FileName = file_name;
        current_ref.RelationshipName = relationship;
    }

    FmpFile* sales = nullptr;
    FmpFile* billing = nullptr;
    ScriptObject* main_script = nullptr;
    ScriptObject* log_script = nullptr;
    ScriptObject* post = nullptr;
    LayoutObject* entry_layout = nullptr;
    FieldObject* amount = nullptr;
    FieldObject* total = nullptr;
    FieldObject* rate = nullptr;
    RelationObject* lines = nullptr;
};

// ---- Script steps
// ------------------------------------------------------------------------------------

TEST_F(ReferenceTexts, ScriptCallInTheSameFileLinksTheHeadingAndThePlaceholder) {
    // Log is in the same file as Main, so the text has no file prefix. The block anchor is
    // "#1_S2", and the ID links to the frameset because Sales writes no pages.
    set_ref(SCRIPT_REF, "Log", 11, "Sales");
    const TextTriple t = step_script_ref_text(main_script);
    EXPECT_EQ(t.first, "\n<a href=\"#1_S2\" target=\"_self\"  class=\"slink_internal\">\nLog</a>\n"
                       "<a href=\"../../html/DummyScriptFrameset.html\"\n "
                       "target=\"f1_Detl_Xref_Panel\">\n(11)</a>");
    EXPECT_EQ(t.second, "Log");
    EXPECT_EQ(t.third, "Log");
    // A found call is recorded on both ends: in Main's calls and in Log's callers.
    ASSERT_TRUE(main_script->script_calls);
    EXPECT_EQ(main_script->script_calls->count(), 1);
    ASSERT_TRUE(log_script->script_callers);
    EXPECT_EQ(log_script->script_callers->node_count, 1);
}

TEST_F(ReferenceTexts, ScriptCallInAnotherFileCarriesTheFilePrefix) {
    // Another file's script gets a bold "Billing: " prefix with a trailing space. Its ID links to
    // Billing's own script page.
    set_ref(SCRIPT_REF, "Post", 20, "Billing");
    const TextTriple t = step_script_ref_text(main_script);
    EXPECT_EQ(t.first, "<strong>Billing: </strong>\n"
                       "\n<a href=\"#2_S1\" target=\"_self\"  class=\"slink_internal\">\nPost</a>\n"
                       "<a href=\"../../../Details/File_2/Script/f2_S1.html\"\n "
                       "target=\"f2_Detl_Xref_Panel\">\n(20)</a>");
    EXPECT_EQ(t.second, "<strong>Billing: </strong>\nPost");
    EXPECT_EQ(t.third, "Billing: Post");
    ASSERT_TRUE(post->script_callers);
    EXPECT_EQ(post->script_callers->node_count, 1);
}

TEST_F(ReferenceTexts, MissingScriptInAnotherFileIsShownAndRecordedAsMissingFile) {
    // The step text so far. It opens the recorded entry ahead of the marked reference.
    current_step.second = "Perform Script [ ";
    // Billing has no script 99. The prefix of a missing script has no space after the colon,
    // unlike a found one.
    set_ref(SCRIPT_REF, "Post", 99, "Billing");
    const TextTriple t = step_script_ref_text(main_script);
    const std::string reference = "<strong>Billing:</strong>Post";
    EXPECT_EQ(t.first, span(hm, reference));
    EXPECT_EQ(t.second, reference);
    EXPECT_EQ(t.third, "Billing:Post");
    // The entry goes under FILE_MISSG and carries no code, so the code list stays empty.
    EXPECT_EQ(main_script->ew_count(FILE_MISSG), 1);
    EXPECT_EQ(main_script->ew_text(FILE_MISSG), entry("Perform Script [ " + span(hm, reference)));
    EXPECT_TRUE(entry_codes(*main_script).empty());
    // A missing target registers no caller on Post.
    EXPECT_FALSE(post->script_callers && post->script_callers->node_count > 0);
    EXPECT_TRUE(missing_files().empty()); // the file exists; only its script is missing
}

TEST_F(ReferenceTexts, ScriptOfAFileOutsideTheProjectNamesTheMissingFile) {
    // No file of the project is called this. The texts keep the entity, while the missing-file
    // list stores the name decoded.
    set_ref(SCRIPT_REF, "Close", 5, "Arch&apos;ive");
    const TextTriple t = step_script_ref_text(main_script);
    EXPECT_EQ(t.second, "<strong>Arch&apos;ive:</strong>Close");
    EXPECT_EQ(main_script->ew_text(FILE_MISSG),
              entry(span(hm, "<strong>Arch&apos;ive:</strong>Close")));
    EXPECT_EQ(missing_files(), std::vector<std::string>{"Arch'ive"});
}

TEST_F(ReferenceTexts, SwitchedOffCategoryStillGetsItsSpan) {
    // With the category off, the span is still emitted but nothing is counted or recorded.
    category_enabled[FILE_MISSG] = false;
    set_ref(SCRIPT_REF, "Post", 99, "Billing");
    EXPECT_EQ(step_script_ref_text(main_script).first, span(hm, "<strong>Billing:</strong>Post"));
    EXPECT_EQ(main_script->ew_count(FILE_MISSG), 0);
    EXPECT_EQ(main_script->ew_text(FILE_MISSG), "");
}

TEST_F(ReferenceTexts, StepBuildersIgnoreNodesThatAreNotScripts) {
    // A field node, or a null node, yields an empty triple. The reference is left unresolved.
    set_ref(SCRIPT_REF, "Log", 11, "Sales");
    EXPECT_EQ(step_script_ref_text(amount), TextTriple());
    EXPECT_EQ(step_layout_ref_text(nullptr), TextTriple());
    EXPECT_EQ(current_ref.script_node, nullptr);
}

TEST_F(ReferenceTexts, MissingLayoutIsAFatalErrorOfTheScript) {
    // Sales has no layout 77. A missing layout is recorded under SCR_ERR with code 999.
    current_step.second = "Go to Layout [ ";
    set_ref(LAYOUT_REF, "Gone", 77, "Sales");
    const TextTriple t = step_layout_ref_text(main_script);
    EXPECT_EQ(t.first, span(se, "Gone"));
    EXPECT_EQ(t.second, "Gone");
    EXPECT_EQ(t.third, "Gone");
    EXPECT_EQ(main_script->ew_text(SCR_ERR), entry("Go to Layout [ " + span(se, "Gone")));
    EXPECT_EQ(entry_codes(*main_script), std::vector<int>{999});
}

TEST_F(ReferenceTexts, FoundLayoutLinksTheLayoutByName) {
    // A found layout is linked by its name to the frameset page of Sales, with no block anchor
    // before it.
    set_ref(LAYOUT_REF, "Entry", 30, "Sales");
    const TextTriple t = step_layout_ref_text(main_script);
    EXPECT_EQ(t.first, "<a href=\"../../html/DummyScriptFrameset.html\"\n "
                       "target=\"f1_Detl_Xref_Panel\">\nEntry</a>");
    EXPECT_EQ(t.second, "Entry");
    EXPECT_EQ(t.third, "Entry");
}

TEST_F(ReferenceTexts, TableAndValueListNamesDecodeOnlyTheApostrophe) {
    // Table and value-list texts decode only &apos;, leaving &amp; as written. The calculation's
    // function text decodes nothing.
    set_ref(TABLE_REF, "Bill&apos;s &amp; Co", 0, "Sales");
    EXPECT_EQ(step_table_ref_text(main_script), TextTriple("Bill's &amp; Co"));
    EXPECT_EQ(step_valuelist_ref_text(main_script), TextTriple("Bill's &amp; Co"));
    EXPECT_EQ(calc_table_ref_text(total), TextTriple("Bill's &amp; Co"));
    EXPECT_EQ(calc_valuelist_ref_text(total), TextTriple("Bill's &amp; Co"));
    EXPECT_EQ(calc_function_ref_text(total, current_ref), TextTriple("Bill&apos;s &amp; Co"));
}

// ---- Missing-object markers
// ----------------------------------------------------------------------------

TEST_F(ReferenceTexts, FirstMarkerIsWrappedAndRecordedWithItsPosition) {
    // The marker is wrapped where it stands, and the rest of the text is left untouched. The entry
    // is recorded with code 2.
    const std::string marker = "&lt;Field Missing&gt;";
    const TextTriple t = flag_missing_object_step(main_script, marker + " = 1", "Set x [ ");
    EXPECT_EQ(t.first, span(se, marker) + " = 1");
    EXPECT_EQ(t.second, marker + " = 1");
    EXPECT_EQ(t.third, marker + " = 1");
    EXPECT_EQ(main_script->ew_text(SCR_ERR), entry("Set x [ " + span(se, marker) + " = 1"));
    EXPECT_EQ(entry_codes(*main_script), std::vector<int>{2});
}

// The unknown marker (code 0) is wrapped even though the field marker (code 2) comes first in the
// text. Only its first occurrence is wrapped, and a single entry is recorded.
TEST_F(ReferenceTexts, OnlyTheLowestMarkerIsFlaggedOnce) {
    const std::string field = "&lt;Field Missing&gt;";
    const std::string unknown = "&lt;unknown&gt;";
    const std::string text = field + " x" + unknown + "y" + unknown;
    const TextTriple t = flag_missing_object_calc(total, text, "If ( ");
    EXPECT_EQ(t.first, field + " x" + span(se, unknown) + "y" + unknown);
    EXPECT_EQ(total->ew_text(SCR_ERR),
              entry("If ( " + field + " x" + span(se, unknown) + "y" + unknown));
    EXPECT_EQ(entry_codes(*total), std::vector<int>{0});
    EXPECT_EQ(total->ew_count(SCR_ERR), 1);
}

// Markers match only in their encoded form and exact case, so the raw "<Field Missing>" and
// "unKnown" are left alone. An empty text gives an empty triple even with a prefix.
TEST_F(ReferenceTexts, TextsWithoutMarkersStayAsTheyAre) {
    EXPECT_EQ(flag_missing_object_step(main_script, "<Field Missing> &lt;unKnown&gt;", ""),
              TextTriple("<Field Missing> &lt;unKnown&gt;"));
    EXPECT_EQ(flag_missing_object_step(main_script, "", "abc"), TextTriple());
    EXPECT_EQ(main_script->ew_count(SCR_ERR), 0);
}

// With SCR_ERR off, the marker is still wrapped but no entry or code is recorded.
TEST_F(ReferenceTexts, MarkerSpanStaysWhenTheCategoryIsOff) {
    category_enabled[SCR_ERR] = false;
    const TextTriple t = flag_missing_object_calc(total, "&lt;File Missing&gt;", "");
    EXPECT_EQ(t.first, span(se, "&lt;File Missing&gt;"));
    EXPECT_EQ(total->ew_count(SCR_ERR), 0);
    EXPECT_TRUE(entry_codes(*total).empty());
}

// ---- Calculations
// ----------------------------------------------------------------------------------

TEST_F(ReferenceTexts, FieldOfAFileOutsideTheProject) {
    // Plays for calculations the part current_step.second plays for steps: it opens the recorded
    // entry.
    current_body_text = "If ( ";
    // Ledger is not in the project, so only the file name is marked and the field name follows a
    // bold colon. The recorded entry uses a plain colon.
    set_ref(FIELD_REF, "Amount", 40, "Ledger");
    const TextTriple t = calc_field_ref_text(total, current_ref);
    EXPECT_EQ(t.first, span(se, "Ledger") + "<strong>:</strong>Amount");
    EXPECT_EQ(t.second, "Ledger<strong>:</strong>Amount");
    EXPECT_EQ(t.third, "Ledger:Amount");
    EXPECT_EQ(total->ew_text(SCR_ERR), entry("If ( " + span(se, "Ledger") + ":Amount"));
    EXPECT_EQ(entry_codes(*total), std::vector<int>{999});
}

TEST_F(ReferenceTexts, MissingFieldNameKeepsItsEntitiesUnencoded) {
    // The missing field's name keeps its entity in the span and in every text, and is not decoded.
    set_ref(FIELD_REF, "A&amp;B", 999, "Sales");
    const TextTriple t = calc_field_ref_text(total, current_ref);
    EXPECT_EQ(t.first, span(se, "A&amp;B"));
    EXPECT_EQ(t.second, "A&amp;B");
    EXPECT_EQ(total->ew_text(SCR_ERR), entry(span(se, "A&amp;B")));
}

TEST_F(ReferenceTexts, RelationshipNameWithAnApostropheIsFound) {
    // "Bill&apos;s Lines" matches the relationship "Bill's Lines". The link shows the decoded
    // name, while the other texts keep the entity. Field 999 does not exist, so only its name is
    // marked, and the relationship is still counted once in field_relations.
    current_body_text = "If ( ";
    set_ref(FIELD_REF, "Qty", 999, "Sales", "Bill&apos;s Lines");
    const TextTriple t = calc_field_ref_text(total, current_ref);
    EXPECT_EQ(t.first,
              "<a href=\"../../html/DummyScriptFrameset.html\"\n target=\"f1_Detl_Xref_Panel\">\n"
              "Bill's Lines</a><strong>::</strong>" +
                  span(se, "Qty"));
    EXPECT_EQ(t.second, "Bill&apos;s Lines<strong>::</strong>Qty");
    EXPECT_EQ(t.third, "Bill&apos;s Lines::Qty");
    ASSERT_TRUE(total->field_relations);
    EXPECT_EQ(total->field_relations->count(), 1);
    // The recorded text runs through "::"; the field name is marked.
    EXPECT_EQ(total->ew_text(SCR_ERR), entry("If ( Bill&apos;s Lines::" + span(se, "Qty")));
}

TEST_F(ReferenceTexts, MissingRelationshipEndsTheTextWithTheFieldName) {
    // The relationship marker is wrapped and recorded with code 3. No field is registered, even
    // though Amount exists.
    set_ref(FIELD_REF, "Amount", 40, "Sales", "&lt;Relationship Missing&gt;");
    const TextTriple t = calc_field_ref_text(total, current_ref);
    EXPECT_EQ(t.first, span(se, "&lt;Relationship Missing&gt;") + "<strong>::</strong>Amount");
    EXPECT_EQ(t.third, "&lt;Relationship Missing&gt;::Amount");
    EXPECT_EQ(total->ew_text(SCR_ERR),
              entry(span(se, "&lt;Relationship Missing&gt;") + "::Amount"));
    EXPECT_EQ(entry_codes(*total), std::vector<int>{3});
    EXPECT_FALSE(total->field_calc_fields && total->field_calc_fields->count() > 0);
}

TEST_F(ReferenceTexts, FoundFieldsLinkTheirBlockAndPage) {
    // A field of the calculation's own file links to its page only where that page is written:
    // the formula also stands on other files' panels.
    const std::string amount_block =
        "\n<a href=\"#1_F1\" target=\"_self\"  class=\"slink_internal\">\nAmount</a>\n";
    set_ref(FIELD_REF, "Amount", 40, "Sales");
    TextTriple t = calc_field_ref_text(total, current_ref);
    EXPECT_EQ(t.first, amount_block + "<a href=\"../../html/DummyScriptFrameset.html\"\n "
                                      "target=\"f1_Detl_Xref_Panel\">\n(40)</a>");
    EXPECT_EQ(t.second, "Amount");
    EXPECT_EQ(t.third, "Amount");
    sales->field_output = true;
    set_ref(FIELD_REF, "Amount", 40, "Sales");
    t = calc_field_ref_text(total, current_ref);
    EXPECT_EQ(t.first, amount_block + "<a href=\"../../../Details/File_1/Field/f1_F1.html\"\n "
                                      "target=\"f1_Detl_Xref_Panel\">\n(40)</a>");
    // Switches Sales back off so the next case runs as in SetUp.
    sales->field_output = false;
    // Billing's field gets its bold prefix inside the anchor, and its ID links to the page Billing
    // writes.
    set_ref(FIELD_REF, "Rate", 50, "Billing");
    t = calc_field_ref_text(total, current_ref);
    EXPECT_EQ(t.first, "\n<a href=\"#2_F1\" target=\"_self\"  "
                       "class=\"slink_internal\">\n<strong>Billing:</strong>Rate</a>\n"
                       "<a href=\"../../../Details/File_2/Field/f2_F1.html\"\n "
                       "target=\"f2_Detl_Xref_Panel\">\n(50)</a>");
    // Amount was referenced twice and Rate once, yet the count is 2, so a repeated field is
    // registered only once.
    ASSERT_TRUE(total->field_calc_fields);
    EXPECT_EQ(total->field_calc_fields->count(), 2);
}

// ---- Layout buttons and fields on layouts
// -----------------------------------------------------------------

TEST_F(ReferenceTexts, ButtonScriptIsRegisteredOrRecordedOnTheLayout) {
    // A found button script registers the layout on the script and records nothing.
    set_ref(SCRIPT_REF, "Post", 20, "Billing");
    button_script_ref_text(entry_layout);
    ASSERT_TRUE(post->script_button_layouts);
    EXPECT_EQ(post->script_button_layouts->node_count, 1);
    EXPECT_EQ(entry_layout->ew_count(FILE_MISSG), 0);

    // A missing button script is recorded on the layout under FILE_MISSG. A script node is not a
    // layout, so it gets an empty triple.
    set_ref(SCRIPT_REF, "Gone", 21, "Billing");
    button_script_ref_text(entry_layout);
    EXPECT_EQ(entry_layout->ew_text(FILE_MISSG), entry(span(hm, "<strong>Billing:</strong>Gone")));
    EXPECT_EQ(button_script_ref_text(main_script), TextTriple());
}

TEST_F(ReferenceTexts, FieldsOnALayoutAreKeptOncePerDistinctReference) {
    // Entries with the same relation and field pointers are duplicates, and their texts are
    // ignored ("ignored"). With null pointers the texts decide, case-sensitively: "Qty" and "qty"
    // differ, and so do the R1 and R2 relation texts. The six kept entries are Amount, Lines with
    // Amount, Qty, qty, R1 with Qty and R2 with Qty.
    LayoutFieldRows& rows = *entry_layout->layout_field_rows;
    EXPECT_TRUE(add_layout_field_entry(rows, {nullptr, "", amount, ""}));
    EXPECT_FALSE(add_layout_field_entry(rows, {nullptr, "", amount, ""}));
    EXPECT_TRUE(add_layout_field_entry(rows, {lines, "", amount, ""}));
    EXPECT_FALSE(add_layout_field_entry(rows, {lines, "ignored", amount, "ignored"}));
    EXPECT_TRUE(add_layout_field_entry(rows, {nullptr, "", nullptr, span(se, "Qty").c_str()}));
    EXPECT_FALSE(add_layout_field_entry(rows, {nullptr, "", nullptr, span(se, "Qty").c_str()}));
    EXPECT_TRUE(add_layout_field_entry(rows, {nullptr, "", nullptr, span(se, "qty").c_str()}));
    EXPECT_TRUE(add_layout_field_entry(
        rows, {nullptr, span(se, "R1").c_str(), nullptr, span(se, "Qty").c_str()}));
    EXPECT_TRUE(add_layout_field_entry(
        rows, {nullptr, span(se, "R2").c_str(), nullptr, span(se, "Qty").c_str()}));
    EXPECT_EQ(rows.count(), 6);
    EXPECT_EQ(rows.head()->value.field, amount);
}

} // namespace
} // namespace qv

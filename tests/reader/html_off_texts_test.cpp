// With the HTML report off the readers leave out the texts that only its pages show (script texts,
// linked formulas, layout field lists, definition rows, the marked step lines of search hits) and
// record everything else as with it on: errors and warnings with their texts, search hits and
// which scripts have matching lines, registrations and counts.

#include "tests/support/reader/pass2_fixture.h"

#include <sstream>

namespace qv::test {
namespace {

class Pass2WithoutHtml : public Pass2Project {
  protected:
    // Two files; Main holds a calculation, a layout and a script that meet every kind of reference
    // text: found and missing fields, relationships, layouts and scripts, missing-object markers
    // (also in text held behind a step's field parameter), a comment and category steps.
    void write_reports() {
        const std::string marker = "&lt;Field Missing&gt;";
        write_report(
            "main.xml", "Main",
            catalog("FieldCatalog",
                    text_field("Amount", 1) +
                        calc_field("Total", 2,
                                   field_ref("Amount", 1, "Main") + chunk(" + " + marker) +
                                       field_ref("Gone", 99, "Main") +
                                       field_ref("Price", 1, "Other", "To Other") +
                                       field_ref("Qty", 2, "Other", "Nowhere") +
                                       field_ref("Far", 3, "Outside"))) +
                catalog("RelationCatalog",
                        "<Relation><Name>To Other</Name><ID>1</ID></Relation>\n") +
                catalog(
                    "LayoutCatalog",
                    "<Layout><Name>Entry</Name><ID>1</ID><Object><Type>Field</Type>" +
                        field_ref("Amount", 1, "Main") + "</Object><Object><Type>Field</Type>" +
                        field_ref("Gone", 99, "Main") + "</Object><Object><Type>Field</Type>" +
                        field_ref("Qty", 2, "Other", "Nowhere") +
                        "</Object><Object><Type>BUTTON</Type><Command>Perform Script</Command>" +
                        ref("SCRIPT_REF", "Lost", 7, "Outside") + "</Object></Layout>\n") +
                catalog(
                    "ScriptCatalog",
                    script_element(
                        "Post", 1,
                        step("# ", chunk("Set the total")) + step("If", chunk("[ x ]")) +
                            step("Set Field",
                                 field_ref("Amount", 1, "Main") + chunk(", " + marker + " + ") +
                                     field_ref("Amount", 1, "Main") + chunk(" &lt;unknown&gt; ]")) +
                            step("Set Field", field_ref("Gone", 99, "Main") + chunk(", 1 ]")) +
                            step("Perform Script", ref("SCRIPT_REF", "Far", 1, "Other")) +
                            step("Perform Script", ref("SCRIPT_REF", "Lost", 7, "Outside")) +
                            step("Go to Layout", ref("LAYOUT_REF", "Nope", 5, "Main")) +
                            step("Go to Related Record",
                                 ref("RELATIONSHIP_REF", "To Other", 0, "Main")) +
                            step("Copy") + step("Halt Script") + step("End If"))));
        write_report("other.xml", "Other",
                     catalog("FieldCatalog", text_field("Price", 1)) +
                         catalog("ScriptCatalog", script_element("Far", 1, step("Beep"))));
    }

    // Sets the run up again over the same reports, with the HTML report on or off.
    void read_project(bool html) {
        reset_program_state();
        xml_input_path = folder.path() + "/";
        report_root = folder.path();
        for (int c = 0; c < EW_SIZE; ++c)
            category_enabled[c] = true;
        search_strings[0] = "Amount";
        search_strings[1] = "Set";
        search_count = 2;
        html_report = html;
        list_files({"Main", "Other"});
        run_passes();
    }

    // What the readers record on an object, written out for comparison.
    static std::string books(const ObjectNode& object) {
        std::ostringstream out;
        for (int c = 0; c < EW_SIZE; ++c)
            out << object.ew_count(c) << "/" << object.ew_text(c) << ";";
        if (object.ew_entries())
            object.ew_entries()->for_each(
                [&](const auto* node) { out << node->value.code << ","; });
        for (int t = 0; t < 2; ++t)
            out << object.term_hits.found(t) << ";";
        return out.str();
    }

    std::string script_books(const ScriptObject& s) {
        std::ostringstream out;
        out << books(s) << s.step_count << ";" << s.script_calls->count() << ";"
            << s.script_used_fields->count() << ";" << s.script_set_fields->count() << ";"
            << s.script_relations->count() << ";";
        for (int t = 0; t < 2; ++t)
            out << s.term_hits.statement_hits(t) << ":" << s.term_hits.has_lines(t) << ";";
        return out.str();
    }

    // The marked step lines of both terms.
    static std::string hit_lines(const ScriptObject& s) {
        std::ostringstream out;
        for (int t = 0; t < 2; ++t)
            if (const HitLines* lines = s.term_hits.lines(t))
                lines->for_each([&](const auto* node) { out << node->value << "|"; });
        return out.str();
    }

    // Everything both runs must agree on.
    std::string snapshot() {
        std::ostringstream out;
        FieldObject* total = field("Main", 2);
        out << books(*total) << total->formula_text << ";" << total->type_code << ";"
            << total->field_calc_fields->count() << ";" << total->field_relations->count() << "\n";
        LayoutObject* entry = layout("Main", 1);
        out << books(*entry) << entry->layout_fields->count() << ";"
            << entry->layout_relations->count() << "\n";
        out << script_books(*script("Main", 1)) << "\n";
        out << file("Main")->fields_on_layouts << ";" << file("Main")->script_step_count << ";"
            << file("Other")->script_step_count << "\n";
        walk_string_tree(missing_file_names, [&](auto* node) { out << node->payload << ","; });
        return out.str();
    }
};

TEST_F(Pass2WithoutHtml, PageTextsAreLeftOutAndEverythingElseIsRecordedAlike) {
    write_reports();
    read_project(true);
    const std::string with_html = snapshot();
    // The run with the report on builds the page texts.
    ASSERT_TRUE(script("Main", 1)->script_text);
    EXPECT_NE(field("Main", 2)->formula_display_text, "");
    EXPECT_EQ(layout("Main", 1)->layout_field_rows->count(), 3);
    EXPECT_NE(field("Main", 1)->body_rows, "");
    const std::string marked = "<span class=\"findResult\">";
    EXPECT_NE(hit_lines(*script("Main", 1)).find(marked + "Amount</span>"), std::string::npos);
    EXPECT_NE(hit_lines(*script("Main", 1)).find(marked + "Set</span>"), std::string::npos);

    read_project(false);
    EXPECT_EQ(snapshot(), with_html);
    EXPECT_FALSE(script("Main", 1)->script_text);
    EXPECT_EQ(field("Main", 2)->formula_display_text, "");
    EXPECT_TRUE(!layout("Main", 1)->layout_field_rows ||
                layout("Main", 1)->layout_field_rows->count() == 0);
    EXPECT_EQ(field("Main", 1)->body_rows, "");
    EXPECT_EQ(hit_lines(*script("Main", 1)), "");
    EXPECT_TRUE(script("Main", 1)->term_hits.has_lines(1));

    // Records that hold the text read so far, derived by hand: the marker behind the held field
    // parameter is recorded after the step's text, and the plain formula keeps every reference.
    EXPECT_EQ(field("Main", 2)->formula_text,
              "Amount  + <Field Missing>Gone To Other::Price Nowhere::Qty Outside:Far ");
    EXPECT_EQ(script("Main", 1)->step_count, 11);
    EXPECT_EQ(file("Main")->fields_on_layouts, 3);
}

} // namespace
} // namespace qv::test

#pragma once
/// \file
/// A small hand-built project for the XML output tests, made through the model API so that every
/// count in the expected documents can be checked by hand:
///
/// Files listed "beta" (number 1) and "Alpha" (number 2), so the documents list Alpha first.
/// Alpha: fields 10 "Name" (Txt, created first) and 2 "Client's Name" (cNum, its calculation
///   uses field 10); relationships "Zed" (ID 40, created first, nothing resolved, parent text
///   "lost.fp5: Gone") and "alpha" (ID 41, matches Alpha's field 10 with beta's field 1);
///   layout 5 "Main" (uses relationship "alpha"); scripts 7 "Run" (goes to layout 5, sets field
///   10) and 3 "-" (a separator).
///   Fatal errors: "Run" codes 1 and 3, "Zed" code 2, "Main" code 999.
/// beta: field 1 "Key" (gTxt) and script 9 "Beta's Job".
/// Search terms: "Name" (names of both Alpha fields, the calculation of "Client's Name", a step of
/// "Run"), "it's <a&b>" (found nowhere), "lp" (relationship "alpha"), "ai" (layout "Main"), "Job"
/// (script "Beta's Job" of beta).

#include "diagnostics/program_state.h"
#include "diagnostics/reporter.h"
#include "model/model.h"
#include "model/search_counts.h"
#include "settings/categories.h"
#include "settings/project_settings.h"
#include "settings/run_state.h"
#include "tests/support/line_ends.h"
#include "tests/support/model/model_fixture.h"
#include "tests/support/temp_folder.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>

namespace qv::test {

class XmlOutTest : public ModelTest {
  protected:
    TempFolder folder;

    void SetUp() override {
        ModelTest::SetUp();
        report_root = folder.path();
    }

    static FmpFile* list_file(const std::string& name, int number) {
        return insert_file(name, number);
    }

    using ModelTest::add_field;
    /// A field with its type code.
    static FieldObject* add_field(FmpFile* f, const std::string& name, std::int64_t id,
                                  const std::string& type) {
        FieldObject* field = add_field(f, name, id);
        field->type_code = type;
        return field;
    }
    /// One fatal-error occurrence with `code` on the object, as the recorders count it.
    static void record_fatal(ObjectNode* object, int code) {
        list_add_ew_entry(alloc_ew_list(*object), FatalErrorEntry{SCR_ERR, code});
        ++object->ew_books().counts[SCR_ERR];
        ++object->file->ew_occurrences[SCR_ERR];
    }

    FmpFile* alpha = nullptr;
    FmpFile* beta = nullptr;

    void build_shop_project() {
        project_client = "A &amp; B";
        project_title = "Shop's Demo";
        project_programmer = "Pat";
        project_version = "1.0";
        project_date = "2024-05-01";
        category_enabled[SCR_ERR] = true;

        beta = list_file("beta", 1);
        alpha = list_file("Alpha", 2);
        file_count = 2;
        allocate_dependency_matrices();

        FieldObject* name = add_field(alpha, "Name", 10, "Txt");
        FieldObject* client = add_field(alpha, "Client's Name", 2, "cNum");
        RelationObject* zed = add_relation(alpha, "Zed", 40);
        RelationObject* rel = add_relation(alpha, "alpha", 41);
        LayoutObject* main = add_layout(alpha, "Main", 5);
        ScriptObject* run = add_script(alpha, "Run", 7);
        ScriptObject* separator = add_script(alpha, "-", 3);
        FieldObject* key = add_field(beta, "Key", 1, "gTxt");
        ScriptObject* job = add_script(beta, "Beta's Job", 9);

        register_calc_field_use(client, name);
        zed->parent_match_text = "lost.fp5: Gone";
        rel->parent_match_field = name;
        register_relationship_field(rel, name);
        rel->related_file = beta;
        rel->related_match_field = key;
        register_relationship_field(rel, key);
        register_layout_relationship(main, rel);
        register_script_layout(run, main);
        register_script_field_set(run, name);
        separator->is_separator = true;

        record_fatal(run, 1);
        record_fatal(run, 3);
        record_fatal(zed, 2);
        record_fatal(main, 999);
        alpha->ew_occurrences[FOUND_IT] = 5; // neither an error nor a warning
        alpha->ew_occurrences[FILE_MISSG] = 1;
        alpha->ew_occurrences[8] = 2;

        alpha->field_count = 2;
        alpha->relation_count = 2;
        alpha->layout_count = 1;
        alpha->script_count = 2;
        alpha->script_step_count = 4;
        alpha->fields_on_layouts = 3;
        beta->field_count = 1;
        beta->script_count = 1;
        scripts_read = 2;
        report_steps_total = 4;

        search_count = 5;
        search_strings[0] = "Name";
        search_strings[1] = "it's <a&b>";
        search_strings[2] = "lp";
        search_strings[3] = "ai";
        search_strings[4] = "Job";
        name->term_hits.entry(0).found = true;
        name->term_hits.entry(0).name_hits = 1;
        count_search_hit(0, alpha, HIT_FIELD_NAME);
        client->term_hits.entry(0).found = true;
        client->term_hits.entry(0).name_hits = 1;
        count_search_hit(0, alpha, HIT_FIELD_NAME);
        client->term_hits.entry(0).in_calculation = true;
        count_search_hit(0, alpha, HIT_FIELD_CALC);
        run->term_hits.entry(0).found = true;
        const std::string line = "Set Field [ Name ]";
        run->term_hits.add_line(0, &line);
        count_search_hit(0, alpha, HIT_SCRIPT_BODY);
        count_search_hit(0, alpha, HIT_SCRIPT_STATEMENT);
        rel->term_hits.entry(2).found = true;
        count_search_hit(2, alpha, HIT_RELATION_NAME);
        main->term_hits.entry(3).found = true;
        count_search_hit(3, alpha, HIT_LAYOUT_NAME);
        job->term_hits.entry(4).found = true;
        job->term_hits.entry(4).name_hits = 1;
        count_search_hit(4, beta, HIT_SCRIPT_NAME);

        count_file_references(alpha);
        count_file_references(beta);
    }
};

} // namespace qv::test

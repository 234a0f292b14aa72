#pragma once
/// \file
/// The scripts of one file for the script list and detail pages, made through the model API in a
/// report tree in a temporary folder: "Sales" (file 1, script detail pages on) with seven scripts,
/// two of them separators, and "Billing" (file 2) without scripts.

#include "html/framework/list_frame.h"
#include "html/framework/list_tables.h"
#include "html/markup/page_markup.h"
#include "html/pages/lists/script_list.h"
#include "settings/tables.h"
#include "tests/support/line_ends.h"
#include "tests/support/model/model_fixture.h"
#include "tests/support/temp_folder.h"

#include <string>

namespace qv::test {

class ScriptPages : public test::ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        temp.make_folder("Details/File_1/Script");
        temp.make_folder("Details/File_2/Script");
        report_root = temp.path();
        list_files("Sales", "Billing");
        sales = file("Sales");
        sales->script_output = true;
        // Custom order 1 to 7.
        beta = add(sales, "beta", 30, 2, 1, 0);
        add(sales, "-", 5, 0, 0, 0)->is_separator = true;
        upper_alpha = add(sales, "Alpha", 20, 2, 3, 1);
        upper_alpha->ew_books().flags[SCR_ERR] = true;
        add(sales, "== Reports ==", 40, 0, 0, 0)->is_separator = true;
        lower_alpha = add(sales, "alpha", 10, 0, 3, 2);
        underscore = add(sales, "_x", 50, 1, 0, 2);
        amp = add(sales, "&amp;y", -7, 0, 0, 0);
    }
    ScriptObject* add(FmpFile* f, const std::string& name, std::int64_t id, int used_by, int uses,
                      int sets) {
        ScriptObject* s = add_script(f, name, id);
        s->used_by_count = used_by;
        s->uses_count = uses;
        s->sets_count = sets;
        return s;
    }
    std::string page(const std::string& suffix) const {
        return temp.read("Details/File_1/Script/f1" + suffix);
    }
    /// A non-separator row as the list shows it, with the ID linked to the script's frameset.
    static std::string row(const std::string& bullet, int used_by, int uses, int sets,
                           const std::string& id, int order, const std::string& name) {
        return "<tr class=\"scriptlist\"  valign=\"top\">\n\n" + bullet + "<td>\n" +
               std::to_string(used_by) + "</td>\n<td>\n" + std::to_string(uses) + "</td>\n<td>\n" +
               std::to_string(sets) + "</td>\n<td>\n<a href=\"f1_S" + std::to_string(order) +
               ".html\"\n target=\"f1_Detl_Xref_Panel\">\n(" + id + ")</a>\n\n</td>\n<td>\n" +
               name + "</td>\n</tr>\n";
    }
    std::string expected_page(const std::string& suffix, const std::string& rows) const {
        return crlf(object_list_page_head(*sales, "Script", SCRIPT_KIND) +
                    list_table_head(1, script_list_table, suffix) + rows +
                    object_list_page_tail(true));
    }
    test::TempFolder temp;
    FmpFile* sales = nullptr;
    ScriptObject *beta, *upper_alpha, *lower_alpha, *underscore, *amp;
};

} // namespace qv::test

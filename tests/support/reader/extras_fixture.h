#pragma once
/// \file
/// A small two-file project for the error/warning category pages and the search pages, read from
/// UTF-16LE design reports through both passes.
///
/// "Shop" (file 1, script detail pages on) and "Archive" (file 2, no detail pages), so the pages
/// list Archive first.
/// Shop: relationship 4 "Stock &lt;Items&gt;" (Name to Name); fields 1 "Name" and 2 "Price &lt;
/// Cap" (a calculation "Cost &lt; 10", a line break, "&amp; Tax"); scripts
///   5 "Close &lt;All&gt;" (Halt Script) and 6 "Report" (goes to the missing layout "Gone",
///   performs "Tidy" of the missing file "Ghost", and twice "If [ Count &lt; 3 ]").
/// Archive: layout 3 "Entry &lt;new&gt;" (shows the missing field "Lost"); script 2 "Stop"
///   (Exit Application, performs "Old" of the missing file "Legacy &amp; Co").
/// Categories on: SCR_ERR, FILE_MISSG, HAS_HALT to USES_SQL. Search terms "&lt;" and "<b> & c",
/// then any more terms a test gives.

#include "model/step_table.h"
#include "settings/test_strings.h"
#include "tests/support/reader/pass2_fixture.h"

#include <string>
#include <vector>

namespace qv::test {

class ExtrasProject : public Pass2Project {
  protected:
    void SetUp() override {
        Pass2Project::SetUp();
        init_ew_test_strings(step_lookup.row_count);
        folder.make_folder("Details/QuorvaneExtras");
        folder.make_folder("Details/html");
    }

    void build_shop_and_archive(const std::vector<std::string>& more_terms = {}) {
        search_count = 2;
        search_strings[0] = "&lt;";
        search_strings[1] = "<b> & c";
        for (const std::string& term : more_terms)
            search_strings[search_count++] = term;
        list_files({"Shop", "Archive"});
        file("Shop")->script_output = true;
        write_report(
            "shop.xml", "Shop",
            catalog("FieldCatalog",
                    text_field("Name", 1) +
                        calc_field("Price &lt; Cap", 2, chunk("Cost &lt; 10\n&amp; Tax"))) +
                catalog("RelationCatalog",
                        "<Relation><Name>Stock &lt;Items&gt;</Name><ID>4</ID><ParentField>" +
                            field_ref("Name", 1, "Shop") + "</ParentField><ChildField>" +
                            field_ref("Name", 1, "Shop") + "</ChildField></Relation>\n") +
                catalog("ScriptCatalog",
                        script_element("Close &lt;All&gt;", 5, step("Halt Script")) +
                            script_element(
                                "Report", 6,
                                step("Go to Layout", ref("LAYOUT_REF", "Gone", 9, "Shop")) +
                                    step("Perform Script", ref("SCRIPT_REF", "Tidy", 3, "Ghost")) +
                                    step("If", chunk(" [ Count &lt; 3 ]")) +
                                    step("If", chunk(" [ Count &lt; 3 ]")))));
        write_report(
            "archive.xml", "Archive",
            catalog("LayoutCatalog", "<Layout><Name>Entry &lt;new&gt;</Name><ID>3</ID>" +
                                         field_ref("Lost", 8, "Archive") + "</Layout>\n") +
                catalog("ScriptCatalog",
                        script_element("Stop", 2,
                                       step("Exit Application") +
                                           step("Perform Script",
                                                ref("SCRIPT_REF", "Old", 4, "Legacy &amp; Co")))));
        run_passes();
    }

    std::string page(const std::string& name) {
        return folder.read("Details/QuorvaneExtras/" + name);
    }
};

} // namespace qv::test

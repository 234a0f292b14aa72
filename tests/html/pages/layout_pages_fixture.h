#pragma once
/// \file
/// A two-file project read from design reports for the layout list and detail pages.
///
/// "Shop" (file 1, layout and script detail pages on): fields 1 "Name" and 2 "Key"; relationship
/// "Items" (Shop::Key to Stock::Code); layouts, in catalog order, 20 "Main" (shows Name, Stock's
/// Count through Items and the missing field "Lost"; a button performs "Print"), 10 "alpha"
/// (nothing) and 30 "MAIN" (shows Name); scripts 40 "Print" (goes to Main twice) and 41 "Open"
/// (goes to MAIN).
/// "Stock" (file 2, field detail pages on): fields 7 "Count" and 8 "Code".

#include "model/counting.h"
#include "tests/support/reader/pass2_fixture.h"

#include <string>

namespace qv::test {

class LayoutPages : public Pass2Project {
  protected:
    void SetUp() override {
        Pass2Project::SetUp();
        for (const char* kind : {"Script", "Field", "Relation", "Layout"}) {
            folder.make_folder(std::string("Details/File_1/") + kind);
            folder.make_folder(std::string("Details/File_2/") + kind);
        }
        list_files({"Shop", "Stock"});
        file("Shop")->layout_output = true;
        file("Shop")->script_output = true;
        file("Stock")->field_output = true;
        const std::string button = "<Object><Type>BUTTON</Type><Command>Perform Script</Command>" +
                                   ref("SCRIPT_REF", "Print", 40, "Shop") + "</Object>";
        auto shown = [](const std::string& ref_text) {
            return "<Object><Type>Field</Type>" + ref_text + "</Object>";
        };
        write_report(
            "shop.xml", "Shop",
            catalog("FieldCatalog", text_field("Name", 1) + text_field("Key", 2)) +
                catalog("RelationCatalog",
                        "<Relation><Name>Items</Name><ID>1</ID><ParentField>" +
                            field_ref("Key", 2, "Shop") + "</ParentField><ChildField>" +
                            field_ref("Code", 8, "Stock") + "</ChildField></Relation>\n") +
                catalog("LayoutCatalog", "<Layout><Name>Main</Name><ID>20</ID>" +
                                             shown(field_ref("Name", 1, "Shop")) +
                                             shown(field_ref("Count", 7, "Stock", "Items")) +
                                             shown(field_ref("Lost", 9, "Shop")) + button +
                                             "</Layout>\n" +
                                             "<Layout><Name>alpha</Name><ID>10</ID></Layout>\n" +
                                             "<Layout><Name>MAIN</Name><ID>30</ID>" +
                                             shown(field_ref("Name", 1, "Shop")) + "</Layout>\n") +
                catalog("ScriptCatalog",
                        script_element(
                            "Print", 40,
                            step("Go to Layout", ref("LAYOUT_REF", "Main", 20, "Shop")) +
                                step("Go to Layout", ref("LAYOUT_REF", "Main", 20, "Shop"))) +
                            script_element(
                                "Open", 41,
                                step("Go to Layout", ref("LAYOUT_REF", "MAIN", 30, "Shop")))));
        write_report("stock.xml", "Stock",
                     catalog("FieldCatalog", text_field("Count", 7) + text_field("Code", 8)));
        run_passes();
        count_file_references(file("Shop"));
        count_file_references(file("Stock"));
    }

    std::string layout_page(const std::string& name) {
        return folder.read("Details/File_1/Layout/" + name);
    }
};

} // namespace qv::test

#pragma once
/// \file
/// A small two-file project for the field and relationship page tests, read through both passes
/// from UTF-16LE reports, with the report-root folders the pages are written into.
///
/// Files listed "Shop" (1, every kind of detail page on) and "Stock" (2, script pages only); output
/// limit 9.
/// Shop fields, in catalog (custom) order:
///   1 "Total"  ID 5   calculation: Net + Tax
///   2 "Net"    ID 3   calculation: Tax * 0.8
///   3 "Tax"    ID 4   calculation: Net * 0.2       (Net and Tax use each other: a cycle)
///   4 "name"   ID 1   text
///   5 "Name"   ID 2   global text
///   6 "Status" ID -7  calculation: O'Brien::Code & Gone  ("Gone" is no field: a fatal error)
/// Shop relationships, in catalog order:
///   1 "O'Brien"      ID 30  name (Shop) = Code (Stock)
///   2 "Archive Link" ID 32  name (Shop) = Old in "Archive", a file not in the project
///   3 "lost match"   ID 31  Gone (no such field in Shop) = Code (Stock)
/// Shop script "Post" (ID 20): Set Field [ Name, Total ], Go to Related Record [ O'Brien ].
/// Stock: field "Code" (ID 1, text) and script "Restock" (ID 7): Set Field [ Shop::Total, 0 ].

#include "diagnostics/program_state.h"
#include "diagnostics/reporter.h"
#include "model/counting.h"
#include "model/file_actions.h"
#include "model/fmp_file.h"
#include "model/object_trees.h"
#include "model/objects.h"
#include "model/search_counts.h"
#include "reader/pass1.h"
#include "reader/pass2.h"
#include "settings/categories.h"
#include "settings/program_sets.h"
#include "settings/project_settings.h"
#include "settings/run_state.h"
#include "tests/support/console_capture.h"
#include "tests/support/line_ends.h"
#include "tests/support/temp_folder.h"
#include "tests/support/utf16_fixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qv::test {

class ShopProject : public ::testing::Test {
  protected:
    TempFolder folder;

    void SetUp() override {
        reset_all();
        xml_input_path = folder.path() + "/";
        report_root = folder.path() + "/root";
        output_limit = 9;
        project_date = "2024-05-01";
        category_enabled[SCR_ERR] = true;
        category_enabled[FILE_MISSG] = true;
        for (const char* kind : {"Script", "Field", "Relation", "Layout"}) {
            folder.make_folder(std::string("root/Details/File_1/") + kind);
            folder.make_folder(std::string("root/Details/File_2/") + kind);
        }
        folder.make_folder("root/Details/html");
        read_shop();
    }

    void TearDown() override { reset_all(); }

    static void reset_all() { reset_program_state(); }

    static std::string ref(const std::string& type, const std::string& name, int id,
                           const std::string& file, const std::string& relationship = "") {
        std::string text = "<Reference><Type>" + type + "</Type><Name>" + name + "</Name><ID>" +
                           std::to_string(id) + "</ID><FileName>" + file + "</FileName>";
        if (!relationship.empty())
            text += "<RelationshipName>" + relationship + "</RelationshipName>";
        return text + "</Reference>";
    }
    static std::string field_ref(const std::string& name, int id, const std::string& file,
                                 const std::string& relationship = "") {
        return ref("FIELD_REF", name, id, file, relationship);
    }
    static std::string chunk(const std::string& text) { return "<Chunk>" + text + "</Chunk>"; }
    static std::string calc(const std::string& name, int id, const std::string& type,
                            const std::string& body) {
        return "<Field><Name>" + name + "</Name><ID>" + std::to_string(id) + "</ID><DataType>" +
               type + "</DataType><FieldType>CALCULATED</FieldType><Calculation>" + body +
               "</Calculation></Field>\n";
    }
    static std::string text_field(const std::string& name, int id, bool global = false) {
        return "<Field><Name>" + name + "</Name><ID>" + std::to_string(id) +
               "</ID><DataType>TEXT</DataType><FieldType>NORMAL</FieldType>" +
               (global ? "<StorageOptions><Global>TRUE</Global></StorageOptions>" : "") +
               "</Field>\n";
    }
    static std::string relation(const std::string& name, int id, const std::string& parent,
                                const std::string& child) {
        return "<Relation><Name>" + name + "</Name><ID>" + std::to_string(id) +
               "</ID><ParentField>" + parent + "</ParentField><ChildField>" + child +
               "</ChildField></Relation>\n";
    }
    static std::string step(const std::string& command, const std::string& content) {
        return "<Step><Command>" + command + "</Command>" + content + "</Step>";
    }
    static std::string catalog(const std::string& tag, const std::string& content) {
        return "<" + tag + ">\n" + content + "</" + tag + ">\n";
    }

    void write_report(const std::string& report, const std::string& fmp_name,
                      const std::string& catalogs) {
        const std::string text =
            "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<FMPReport>\n<File>\n"
            "<Name>" +
            fmp_name + "</Name>\n" + catalogs + "</File>\n</FMPReport>\n";
        ASSERT_TRUE(write_utf16_file(folder / report, text));
        reports.push_back(report);
    }

    void read_shop() {
        FmpFile* shop_file = insert_file("Shop", 1);
        shop_file->script_output = shop_file->field_output = shop_file->relation_output = true;
        shop_file->layout_output = true;
        insert_file("Stock", 2)->script_output = true;
        file_count = 2;
        allocate_dependency_matrices();

        write_report(
            "shop.xml", "Shop",
            catalog("FieldCatalog",
                    calc("Total", 5, "NUMBER",
                         field_ref("Net", 3, "Shop") + chunk(" + ") + field_ref("Tax", 4, "Shop")) +
                        calc("Net", 3, "NUMBER", field_ref("Tax", 4, "Shop") + chunk(" * 0.8")) +
                        calc("Tax", 4, "NUMBER", field_ref("Net", 3, "Shop") + chunk(" * 0.2")) +
                        text_field("name", 1) + text_field("Name", 2, true) +
                        calc("Status", -7, "TEXT",
                             field_ref("Code", 1, "Stock", "O&apos;Brien") + chunk(" &amp; ") +
                                 field_ref("Gone", 99, "Shop"))) +
                catalog("RelationCatalog",
                        relation("O&apos;Brien", 30, field_ref("name", 1, "Shop"),
                                 field_ref("Code", 1, "Stock")) +
                            relation("Archive Link", 32, field_ref("name", 1, "Shop"),
                                     field_ref("Old", 1, "Archive")) +
                            relation("lost match", 31, field_ref("Gone", 99, "Shop"),
                                     field_ref("Code", 1, "Stock"))) +
                catalog("ScriptCatalog",
                        "<Script><Name>Post</Name><ID>20</ID>" +
                            step("Set Field", chunk("[ ") + field_ref("Name", 2, "Shop") +
                                                  chunk(", ") + field_ref("Total", 5, "Shop") +
                                                  chunk(" ]")) +
                            step("Go to Related Record",
                                 ref("RELATIONSHIP_REF", "O&apos;Brien", 0, "Shop")) +
                            "</Script>\n"));
        write_report("stock.xml", "Stock",
                     catalog("FieldCatalog", text_field("Code", 1)) +
                         catalog("ScriptCatalog",
                                 "<Script><Name>Restock</Name><ID>7</ID>" +
                                     step("Set Field", chunk("[ ") + field_ref("Total", 5, "Shop") +
                                                           chunk(", 0 ]")) +
                                     "</Script>\n"));

        ConsoleCapture reading_log; // the readers' progress lines
        pass_number = 1;
        for (const std::string& report : reports)
            read_xml_objects((xml_input_path + report).c_str(), report);
        pass_number = 2;
        walk_files(file_tree_root, read_xml_details);
        walk_files(file_tree_root, count_file_references);
    }

    FmpFile* shop() { return find_file(file_tree_root, "Shop"); }
    FmpFile* stock() { return find_file(file_tree_root, "Stock"); }
    FieldObject* field(FmpFile* file, std::int64_t id) {
        return find_field_by_id(file->field_tree, id);
    }
    RelationObject* relationship(const std::string& name) {
        return find_relation_by_name(shop()->relation_tree, name);
    }
    /// A written page, relative to the report root.
    std::string page(const std::string& name) { return folder.read("root/" + name); }

    std::vector<std::string> reports;
};

} // namespace qv::test

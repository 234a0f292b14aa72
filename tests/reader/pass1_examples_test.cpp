// The sample project under examples/ reads through pass 1 with the objects its reports list.
#include "diagnostics/program_state.h"
#include "model/fmp_file.h"
#include "model/object_trees.h"
#include "model/search_counts.h"
#include "reader/pass1.h"
#include "settings/categories.h"
#include "settings/project_settings.h"
#include "settings/run_state.h"

#include <gtest/gtest.h>
#include <string>

namespace qv {
namespace {

TEST(Pass1Examples, SampleProjectReadsWithItsObjects) {
    reset_program_state();
    insert_file("Customers", 1);
    insert_file("Repairs", 2);
    insert_file("Parts", 3);
    allocate_dependency_matrices();
    category_enabled[LDG_TRLG_BLNK] = true;
    category_enabled[EMB_PER] = true;
    search_strings[0] = "Repair";
    search_count = 1;

    ::testing::internal::CaptureStdout();
    int files = 0;
    for (const char* name : {"Customers.xml", "Repairs.xml", "Parts.xml"}) {
        const std::string path = std::string(QV_SOURCE_DIR) + "/examples/" + name;
        if (read_xml_objects(path.c_str(), name))
            ++files;
    }
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(files, 3);

    FmpFile* customers = find_file(file_tree_root, "Customers");
    FmpFile* repairs = find_file(file_tree_root, "Repairs");
    FmpFile* parts = find_file(file_tree_root, "Parts");
    EXPECT_EQ(customers->field_count, 13);
    EXPECT_EQ(customers->relation_count, 2);
    EXPECT_EQ(customers->layout_count, 2);
    EXPECT_EQ(customers->script_count, 4);
    EXPECT_EQ(repairs->field_count, 14);
    EXPECT_EQ(repairs->relation_count, 3);
    EXPECT_EQ(parts->field_count, 13);
    EXPECT_EQ(parts->script_count, 4);
    EXPECT_EQ(scripts_read, 11);

    // One field of every type number the data types and markers give.
    EXPECT_EQ(find_field_by_id(customers->field_tree, 2)->type_number, 0);   // text
    EXPECT_EQ(find_field_by_id(customers->field_tree, 1)->type_number, 1);   // number
    EXPECT_EQ(find_field_by_id(customers->field_tree, 5)->type_number, 2);   // date
    EXPECT_EQ(find_field_by_id(customers->field_tree, 6)->type_number, 3);   // time
    EXPECT_EQ(find_field_by_id(customers->field_tree, 7)->type_number, 4);   // container
    EXPECT_EQ(find_field_by_id(customers->field_tree, 4)->type_number, 5);   // text calculation
    EXPECT_EQ(find_field_by_id(customers->field_tree, 10)->type_number, 10); // number summary
    EXPECT_EQ(find_field_by_id(customers->field_tree, 9)->type_number, 15);  // global text
    EXPECT_EQ(find_field_by_id(repairs->field_tree, 13)->type_number, 8);    // time calculation

    EXPECT_EQ(find_field_by_id(customers->field_tree, 11)->ew_count(LDG_TRLG_BLNK), 1);
    EXPECT_EQ(find_field_by_id(customers->field_tree, 12)->ew_count(EMB_PER), 1);
    EXPECT_EQ(ew_occurrence_totals[LDG_TRLG_BLNK] + ew_occurrence_totals[EMB_PER], 2);
    // "Repair" in names: scripts "New Repair" and "New Repair for Customer"; relationships
    // "Customer Repairs", "Repair Customer", "Repair Parts", "Same Day Repairs", "Part Repair";
    // fields "Open Repairs", "RepairID" (twice), "Repair Date"; layout "Repair Entry".
    EXPECT_EQ(search_total_hits[0], 12);
    EXPECT_EQ(search_files_hit[0], 3);
    reset_program_state();
}

} // namespace
} // namespace qv

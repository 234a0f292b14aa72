/*
 * Checks the order in which used-by sets and per-file object trees hold their entries. referrers
 * walks a set and renders each entry as "file:name". Each test registers uses out of order and
 * compares the walk with the order that set kind keeps: referrer id for field sets; file name
 * case-blind, then id, for relationship sets; the own file by name, then other files, for script
 * callers; script id for layout users. The last test checks that the script tree keys by id and
 * the relationship tree by exact name.
 */
#include "tests/support/model/model_fixture.h"

#include <string>
#include <vector>

namespace qv::test {
namespace {

class SetOrderTest : public ModelTest {
  protected:
    template <class Set> static std::vector<std::string> referrers(const Owned<Set>& set) {
        std::vector<std::string> out;
        set->walk([&](auto* node) {
            const ObjectNode* r = node->payload.referrer;
            out.push_back(r->file->name + ":" + r->name);
        });
        return out;
    }
};

// Ids 12, 3, 7 and 7 decide the order. Zeta:c7 and Archive:c7b tie on 7 and keep registration
// order, so the file name plays no part.
TEST_F(SetOrderTest, FieldSetsListByReferrerIdWhateverTheFileTiesInRegistrationOrder) {
    list_files("Invoices", "Accounts", "Zeta", "Archive");
    FieldObject* used = add_field(file("Invoices"), "Total", 1);
    register_calc_field_use(add_field(file("Invoices"), "c12", 12), used);
    register_calc_field_use(add_field(file("Accounts"), "c3", 3), used);
    register_calc_field_use(add_field(file("Zeta"), "c7", 7), used);
    register_calc_field_use(add_field(file("Archive"), "c7b", 7), used);
    EXPECT_EQ(referrers(used->field_calc_users),
              (std::vector<std::string>{"Accounts:c3", "Zeta:c7", "Archive:c7b", "Invoices:c12"}));
}

// "alpha" comes before "Zeta" only because file names compare without case. Within alpha, id 2
// precedes id 9.
TEST_F(SetOrderTest, RelationshipSetsGroupByReferrerFileCaseBlindThenId) {
    list_files("Main", "Zeta", "alpha");
    RelationObject* rel = add_relation(file("Main"), "Rel", 1);
    register_layout_relationship(add_layout(file("Zeta"), "z5", 5), rel);
    register_layout_relationship(add_layout(file("alpha"), "a9", 9), rel);
    register_layout_relationship(add_layout(file("alpha"), "a2", 2), rel);
    EXPECT_EQ(referrers(rel->relation_layout_users),
              (std::vector<std::string>{"alpha:a2", "alpha:a9", "Zeta:z5"}));
}

// Expected order: Sales, the called script's file, first with Close before Print by name; then
// Admin:Open before Zed:Batch by file.
TEST_F(SetOrderTest, ScriptCallersListOwnFileFirstByNameThenOtherFilesByFileAndName) {
    list_files("Sales", "Admin", "Zed");
    ScriptObject* called = add_script(file("Sales"), "Report", 1);
    register_script_call(add_script(file("Sales"), "Print", 2), called);
    register_script_call(add_script(file("Zed"), "Batch", 3), called);
    register_script_call(add_script(file("Sales"), "Close", 4), called);
    register_script_call(add_script(file("Admin"), "Open", 5), called);
    EXPECT_EQ(referrers(called->script_callers),
              (std::vector<std::string>{"Sales:Close", "Sales:Print", "Admin:Open", "Zed:Batch"}));
}

// Ids 9, 3 and 5 are out of order, yet registration order stands, so id does not break a
// case-blind name tie.
TEST_F(SetOrderTest, CallersWithNamesEqualButForCaseStayInRegistrationOrder) {
    list_files("Sales");
    ScriptObject* called = add_script(file("Sales"), "Report", 1);
    register_script_call(add_script(file("Sales"), "Print", 9), called);
    register_script_call(add_script(file("Sales"), "PRINT", 3), called);
    register_script_call(add_script(file("Sales"), "Print", 5), called);
    EXPECT_EQ(referrers(called->script_callers),
              (std::vector<std::string>{"Sales:Print", "Sales:PRINT", "Sales:Print"}));
}

// Id 2 comes before id 4 even though Beta sorts after Alpha.
TEST_F(SetOrderTest, LayoutScriptUsersListByScriptIdAlone) {
    list_files("Alpha", "Beta");
    LayoutObject* layout = add_layout(file("Beta"), "Entry", 1);
    register_script_layout(add_script(file("Alpha"), "four", 4), layout);
    register_script_layout(add_script(file("Beta"), "two", 2), layout);
    EXPECT_EQ(referrers(layout->layout_script_users),
              (std::vector<std::string>{"Beta:two", "Alpha:four"}));
}

TEST_F(SetOrderTest, ObjectTreesKeyByIdOrExactRelationshipName) {
    list_files("Alpha");
    FmpFile* f = file("Alpha");
    add_script(f, "thirty", 30);
    add_script(f, "minus", -1);
    // A second script with id 30 finds the existing node: the status is FOUND, the name stays
    // "thirty" and the count stays 2.
    auto again = tree_insert_script(f->script_tree, ScriptObject(f, "other name", 30));
    EXPECT_EQ(again.status, FOUND);
    EXPECT_EQ(again.node->name, "thirty");
    EXPECT_EQ(f->script_tree.node_count, 2);
    std::vector<std::int64_t> ids;
    walk_scripts(f->script_tree, [](ScriptObject*) {});
    f->script_tree.walk([&](auto* node) { ids.push_back(node->payload.id); });
    // -1 sorts before 30, so ids compare as signed numbers.
    EXPECT_EQ(ids, (std::vector<std::int64_t>{-1, 30}));

    // "Orders" and "orders" become two nodes, and "ORDERS" finds neither, so relationship names
    // match exactly.
    add_relation(f, "Orders", 1);
    add_relation(f, "orders", 2);
    EXPECT_EQ(f->relation_tree.node_count, 2);
    EXPECT_EQ(find_relation_by_name(f->relation_tree, "ORDERS"), nullptr);
    ASSERT_NE(find_relation_by_name(f->relation_tree, "orders"), nullptr);
    EXPECT_EQ(find_relation_by_name(f->relation_tree, "orders")->id, 2);
}

} // namespace
} // namespace qv::test

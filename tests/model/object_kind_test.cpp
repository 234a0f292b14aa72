/*
 * Checks the table of facts kept for each of the four object kinds and the helpers built on it. A
 * kind's facts give a class code, an index, a letter, a word that also serves as folder name, a
 * placeholder page and its list pages with sort keys. Lookups by class code or by index lead back
 * to the kind and return no value outside the table. walk_kind visits a file's tree of one kind
 * with any callable, and kind_output reads that file's output switch for the kind.
 */
#include "model/kind_trees.h"
#include "model/object_kind.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qv {
namespace {

TEST(ObjectKindTable, CodesIndicesLettersAndWords) {
    // One expected line per kind.
    struct Row {
        ObjectKind kind;
        int class_code;
        int kind_index;
        const char* letter;
        const char* word;
        const char* placeholder;
    };
    const Row rows[] = {
        {ObjectKind::Script, 111, 2, "S", "Script", "DummyScriptFrameset.html"},
        {ObjectKind::Field, 222, 1, "F", "Field", "DummyFieldFrameset.html"},
        {ObjectKind::Relation, 333, 0, "R", "Relation", "DummyRelationFrameset.html"},
        {ObjectKind::Layout, 444, 3, "L", "Layout", "DummyLayoutFrameset.html"},
    };
    // Each row is checked both ways: facts from the kind, and the kind back from its class code
    // and from its index. The indices run 0 Relation, 1 Field, 2 Script, 3 Layout and also index
    // kind_names.
    for (const Row& row : rows) {
        const KindFacts& facts = kind_facts(row.kind);
        EXPECT_EQ(facts.class_code, row.class_code);
        EXPECT_EQ(facts.kind_index, row.kind_index);
        EXPECT_EQ(facts.letter, row.letter);
        EXPECT_EQ(facts.word, row.word);
        EXPECT_EQ(facts.folder, row.word);
        EXPECT_EQ(facts.placeholder_page, row.placeholder);
        EXPECT_EQ(kind_of_class_code(row.class_code), row.kind);
        EXPECT_EQ(kind_of_index(row.kind_index), row.kind);
        EXPECT_EQ(kind_names[static_cast<std::size_t>(row.kind_index)], row.word);
    }
    // 17 is no class code, and indices past either end of 0 to 3 give no kind.
    EXPECT_FALSE(kind_of_class_code(17).has_value());
    EXPECT_FALSE(kind_of_index(4).has_value());
    EXPECT_FALSE(kind_of_index(-1).has_value());
}

// The list pages by head mode, with their sort keys.
TEST(ObjectKindTable, ListPagesAndSortKeys) {
    // Lists each list page of a kind as "suffix key", in table order.
    auto pages = [](ObjectKind kind) {
        std::vector<std::string> out;
        for (const ListPage& page : kind_facts(kind).list_pages)
            out.push_back(std::string(page.suffix) + " " + std::to_string(page.sort_key));
        return out;
    };
    // Keys 0, 1, 2, 5 and 6 are shared by every kind, and 3 by all but relations. Key 4 belongs to
    // scripts, 7 to 9 to fields and 10 to relations. The page order is not that of the keys:
    // fields list 7, 8 and 9 before 5 and 6.
    EXPECT_EQ(pages(ObjectKind::Script),
              (std::vector<std::string>{"_Scripts_Custom.html 0", "_Scripts_Err.html 1",
                                        "_Scripts_UsedBy.html 2", "_Scripts_Uses.html 3",
                                        "_Scripts_Sets.html 4", "_Scripts_ID.html 5",
                                        "_Scripts_Name.html 6"}));
    EXPECT_EQ(pages(ObjectKind::Field),
              (std::vector<std::string>{
                  "_Fields_Custom.html 0", "_Fields_Err.html 1", "_Fields_UsedBy.html 2",
                  "_Fields_Uses.html 3", "_Fields_GTL.html 7", "_Fields_SetBy.html 8",
                  "_Fields_Type.html 9", "_Fields_ID.html 5", "_Fields_Name.html 6"}));
    EXPECT_EQ(pages(ObjectKind::Relation),
              (std::vector<std::string>{"_Relations_Custom.html 0", "_Relations_Err.html 1",
                                        "_Relations_UsedBy.html 2", "_Relations_ID.html 5",
                                        "_Relations_Name.html 6", "_Relations_RFile.html 10"}));
    EXPECT_EQ(pages(ObjectKind::Layout),
              (std::vector<std::string>{"_Layouts_Custom.html 0", "_Layouts_Err.html 1",
                                        "_Layouts_UsedBy.html 2", "_Layouts_Uses.html 3",
                                        "_Layouts_ID.html 5", "_Layouts_Name.html 6"}));
}

TEST(KindTrees, WalkTakesAnyCallableAndEachKindReadsItsOwnSwitch) {
    FmpFile file("Sales", 1);
    // The fields go in as B with ID 20, then A with ID 10, yet the walk yields 10 before 20.
    tree_insert_field(file.field_tree, FieldObject(&file, "B", 20));
    tree_insert_field(file.field_tree, FieldObject(&file, "A", 10));
    std::vector<std::int64_t> ids;
    walk_kind<ObjectKind::Field>(file, [&ids](FieldObject* field) { ids.push_back(field->id); });
    EXPECT_EQ(ids, (std::vector<std::int64_t>{10, 20}));

    // With only layout output switched on, kind_output is true for Layout alone.
    file.layout_output = true;
    for (ObjectKind kind : all_object_kinds)
        EXPECT_EQ(kind_output(file, kind), kind == ObjectKind::Layout);
}

} // namespace
} // namespace qv

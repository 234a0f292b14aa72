/*
 * Checks the file records, which are kept in a tree ordered by name without regard to letter case.
 * Inserting a name already present, in any letter case, returns the existing record and changes
 * neither the record count nor the last file number. files_by_number still gets a slot for each
 * inserted number. Walking visits the records in name order. Ranks come from rank_files and go
 * stale when a record is added. do_file_action applies the choice in file_action_choice to every
 * file and prints its result.
 */
#include "tests/support/model/model_fixture.h"

#include <cstdio>
#include <string>
#include <vector>

namespace qv::test {
namespace {

// Shared by the tests, so each one clears it before a walk; each entry joins name and number, e.g.
// "Alpha#2".
std::vector<std::string> visited;
void remember(FmpFile* f) {
    visited.push_back(f->name + "#" + std::to_string(f->file_number));
}

class FileTreeTest : public ModelTest {};

// Numbers 1 to 4 go in, but "ALPHA" finds "Alpha", so the record count and last number stay at 3.
// files_by_number still gets a fourth slot: index 3, for number 4, points at Alpha, and index 0
// holds number 1.
TEST_F(FileTreeTest, FilesWalkInCaseBlindOrderAndARepeatedNameKeepsItsRecord) {
    FmpFile* beta = insert_file("beta", 1);
    FmpFile* alpha = insert_file("Alpha", 2);
    insert_file("GAMMA", 3);
    FmpFile* again = insert_file("ALPHA", 4);
    EXPECT_EQ(again, alpha);
    EXPECT_EQ(again->file_number, 2);
    EXPECT_EQ(again->name, "Alpha");
    EXPECT_EQ(last_file_number, 3);
    EXPECT_EQ(file_record_count, 3);
    ASSERT_EQ(files_by_number.size(), 4u);
    EXPECT_EQ(files_by_number[0], beta);
    EXPECT_EQ(files_by_number[3], alpha);

    visited.clear();
    walk_files(file_tree_root, remember);
    EXPECT_EQ(visited, (std::vector<std::string>{"Alpha#2", "beta#1", "GAMMA#3"}));
    // Lookup ignores letter case, and a null root finds nothing.
    EXPECT_EQ(find_file(file_tree_root, "gamma")->file_number, 3);
    EXPECT_EQ(find_file(file_tree_root, "delta"), nullptr);
    EXPECT_EQ(find_file(nullptr, "Alpha"), nullptr);
}

// Before rank_files no record has a rank (-1). Ranks are positions in name order, from 0 for Alpha
// to 2 for GAMMA. Adding "aardvark" makes Alpha's rank -1 again, and the next ranking moves GAMMA
// from 2 to 3.
TEST_F(FileTreeTest, RanksFollowTheCaseBlindNameOrderAndGoStaleWhenARecordIsAdded) {
    FmpFile* beta = insert_file("beta", 1);
    FmpFile* alpha = insert_file("Alpha", 2);
    FmpFile* gamma = insert_file("GAMMA", 3);
    EXPECT_EQ(file_rank(alpha), -1);               // never ranked
    EXPECT_LT(compare_file_names(alpha, beta), 0); // from the names
    rank_files();
    EXPECT_EQ(file_rank(alpha), 0);
    EXPECT_EQ(file_rank(beta), 1);
    EXPECT_EQ(file_rank(gamma), 2);
    EXPECT_EQ(file_rank(nullptr), -1);
    insert_file("ALPHA", 4); // a repeated name adds no record: the ranks stay
    EXPECT_EQ(file_rank(gamma), 2);
    FmpFile* aardvark = insert_file("aardvark", 5);
    EXPECT_EQ(file_rank(alpha), -1); // stale until ranked again
    // Ranked or not, the order is that of the names; a null record has the empty name.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_LT(compare_file_names(aardvark, alpha), 0);
        EXPECT_GT(compare_file_names(gamma, beta), 0);
        EXPECT_EQ(compare_file_names(beta, beta), 0);
        EXPECT_LT(compare_file_names(nullptr, aardvark), 0);
        EXPECT_GT(compare_file_names(alpha, nullptr), 0);
        // The first pass compares records whose ranks are stale; ranking here makes the second
        // pass compare freshly ranked records.
        rank_files();
    }
    EXPECT_EQ(file_rank(aardvark), 0);
    EXPECT_EQ(file_rank(gamma), 3);
}

// The first listed file gets folder "File_1". The display name decodes "&apos;" while the name
// keeps it. With two files listed the dependency table has two rows, and all four output switches
// start off.
TEST_F(FileTreeTest, NewRecordHasItsCreationValues) {
    list_files("Bob&apos;s", "Two");
    FmpFile* f = file("Bob&apos;s");
    EXPECT_TRUE(is_file_record(f));
    EXPECT_FALSE(is_file_record(nullptr));
    EXPECT_EQ(std::string(f->tag), "FILE");
    EXPECT_EQ(f->folder_name, "File_1");
    EXPECT_EQ(f->display_name, "Bob's");
    EXPECT_EQ(f->script_tree.node_count, 0);
    EXPECT_EQ(f->dependency.row_count(), 2);
    EXPECT_FALSE(f->script_output || f->field_output || f->relation_output || f->layout_output);
}

TEST_F(FileTreeTest, NamesListedInAscendingOrderWalkInOrder) {
    // Names in ascending order build a chain as deep as the list; the walk keeps no recursion.
    const int n = 3000;
    for (int i = 0; i < n; ++i) {
        char name[16];
        // "F%06d" gives seven characters plus the terminator, well within 16 bytes. The zero
        // padding makes text order equal numeric order.
        std::snprintf(name, sizeof name, "F%06d", i);
        insert_file(name, i + 1);
    }
    visited.clear();
    walk_files(file_tree_root, remember);
    ASSERT_EQ(visited.size(), static_cast<std::size_t>(n));
    EXPECT_EQ(visited.front(), "F000000#1");
    EXPECT_EQ(visited.back(), "F002999#3000");
}

TEST_F(FileTreeTest, ChoiceTenListsFilesWithoutScriptTextInNameOrder) {
    list_files("beta", "Alpha", "Gamma");
    file("Gamma")->script_text_seen = true;
    ::testing::internal::CaptureStdout();
    list_files_without_script_text();
    // Only Gamma has script text, so Alpha and beta are printed in case-blind name order, followed
    // by one empty line.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Alpha\nbeta\n\n");
    count_files_without_script_text();
    EXPECT_EQ(files_without_script_text, 2);
}

TEST_F(FileTreeTest, UnknownChoiceIsReportedForEveryFileAndCounted) {
    list_files("One", "Two");
    // 99 is no named choice, so each of the two files prints the message and adds one to
    // error_count.
    file_action_choice = FileAction{99};
    ::testing::internal::CaptureStdout();
    do_file_action(file_tree_root);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "Unknown file_action_choice = 99\nUnknown file_action_choice = 99\n");
    EXPECT_EQ(error_count, 2);
}

// Records the names the script-detail hook is called with; the test clears it before use.
std::vector<std::string> detail_calls;
void script_detail(ScriptObject* s) {
    detail_calls.push_back(s->name);
}

TEST_F(FileTreeTest, ChoiceTwentyFiveWritesSelectedKindsAndNamesTheOthers) {
    list_files("A&amp;B");
    FmpFile* f = file("A&amp;B");
    f->script_output = true;
    add_script(f, "Second", 2);
    add_script(f, "First", 1);
    detail_calls.clear();
    // With only script output switched on, the hook runs for each script in name order: First
    // before Second, though First was added after it.
    write_script_details_hook = script_detail;
    file_action_choice = FileAction::WriteDetailPages;
    ::testing::internal::CaptureStdout();
    do_file_action(file_tree_root);
    const std::string out = ::testing::internal::GetCapturedStdout();
    // The hook is a shared setting, so it is reset right away to keep it out of later tests.
    write_script_details_hook = nullptr;
    // The script heading shows the file name decoded as "A&B", while the not-selected lines keep
    // "A&amp;B".
    EXPECT_EQ(out, "\nScript details and script cross-references for file: A&B\n"
                   "0 scripts processed\n"
                   "\nField output was not selected for file: A&amp;B\n"
                   "\nRelation output was not selected for file: A&amp;B\n"
                   "\nLayout output was not selected for file: A&amp;B\n"
                   "\n");
    EXPECT_EQ(detail_calls, (std::vector<std::string>{"First", "Second"}));
}

} // namespace
} // namespace qv::test

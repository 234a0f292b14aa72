#pragma once
/// \file
/// A fixture that builds small models by hand: files in the file tree with their matrices, and
/// objects inserted into their trees the way the pass-1 reader does it.

#include "diagnostics/program_state.h"
#include "diagnostics/reporter.h"
#include "model/model.h"
#include "settings/categories.h"
#include "settings/project_settings.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>

namespace qv::test {

class ModelTest : public ::testing::Test {
  public:
    void SetUp() override { reset_everything(); }
    void TearDown() override { reset_everything(); }

    static void reset_everything() { reset_program_state(); }

    /// Lists the files in this order (numbers 1, 2, ...) and gives each its dependency matrix.
    template <class... Names> void list_files(const Names&... names) {
        int number = 0;
        ((insert_file(names, ++number)), ...);
        file_count = number;
        allocate_dependency_matrices();
    }
    static FmpFile* file(const std::string& name) { return find_file(file_tree_root, name); }

    static ScriptObject* add_script(FmpFile* f, const std::string& name, std::int64_t id) {
        auto found = tree_insert_script(f->script_tree, ScriptObject(f, name, id));
        found.node->custom_order = found.serial;
        return found.node;
    }
    static FieldObject* add_field(FmpFile* f, const std::string& name, std::int64_t id) {
        auto found = tree_insert_field(f->field_tree, FieldObject(f, name, id, false, false));
        found.node->custom_order = found.serial;
        return found.node;
    }
    /// A field named "F" + id.
    static FieldObject* add_field_for(FmpFile* f, std::int64_t id) {
        return add_field(f, "F" + std::to_string(id), id);
    }
    static RelationObject* add_relation(FmpFile* f, const std::string& name, std::int64_t id) {
        auto found = tree_insert_relation(f->relation_tree, RelationObject(f, name, id));
        found.node->custom_order = found.serial;
        return found.node;
    }
    static LayoutObject* add_layout(FmpFile* f, const std::string& name, std::int64_t id) {
        auto found = tree_insert_layout(f->layout_tree, LayoutObject(f, name, id));
        found.node->custom_order = found.serial;
        return found.node;
    }

    /// The counter of `kind` in `holder`'s matrix, row of `other`.
    static int cell(const FmpFile* holder, const FmpFile* other, int kind) {
        return holder->dependency.at(other->file_number, kind);
    }
};

/// Targets for references: the files Alpha, Bob's and Beta; the field "Name" (5) in Alpha; in Beta
/// the field "Total" (5), the relationship "Rel's" (1), the layout "Entry" (9) and the script "Run"
/// (3).
class ReferenceTargetsTest : public ModelTest {
  public:
    void SetUp() override {
        ModelTest::SetUp();
        list_files("Alpha", "Bob's", "Beta");
        alpha = file("Alpha");
        beta = file("Beta");
        total = add_field(beta, "Total", 5);
        own_field = add_field(alpha, "Name", 5);
        rel = add_relation(beta, "Rel's", 1);
        lay = add_layout(beta, "Entry", 9);
        scr = add_script(beta, "Run", 3);
    }

  protected:
    FmpFile* alpha = nullptr;
    FmpFile* beta = nullptr;
    FieldObject* total = nullptr;
    FieldObject* own_field = nullptr;
    RelationObject* rel = nullptr;
    LayoutObject* lay = nullptr;
    ScriptObject* scr = nullptr;
};

} // namespace qv::test

/*
 * Checks the register_* functions that record one model object's use of another. Each Case builds
 * a referrer A and a used object B, calls one registration function a given number of times, and
 * returns what was left: the uses-list length on A, the used-by set size on B, and that set's one
 * key. The two table-driven tests run every Case twice: once with both objects in one file, and
 * once across two files. They compare the results with each Case's matrix kinds, its once-per-pair
 * flag and its file-record side. UseMix replays a fixed mix of 1500 uses, and the last test
 * requires that registering inside nested UseBatch scopes describes the same final state as
 * registering directly.
 */
#include "tests/support/model/model_fixture.h"

#include <functional>
#include <string>
#include <vector>

namespace qv::test {
namespace {

/// What one registration left behind: the uses-list length on A (-1: none), the used-by set size on
/// B, and the set's one key.
struct Left {
    // -1 is kept for Cases whose A has no uses-list read here, such as
    // register_relationship_field; the tests then skip the list check.
    int list = -1;
    int set = 0;
    RefKey key;
};

// Reads the set's node count and, when the set has a root, the root's payload as the key. The
// tests register only one pair, so in a one-node set the root is that pair's node. An empty set
// leaves the key default-constructed.
template <class Set> Left from_set(int list, const Owned<Set>& set) {
    Left left;
    left.list = list;
    left.set = set->node_count;
    if (set->root != nullptr)
        left.key = Set::payload_of(set->root);
    return left;
}

// One registration function with the traces it must leave. user_kind and used_kind are the kind
// indexes passed to cell(); -1 means that matrix must stay all zero.
struct Case {
    const char* name;
    /// Creates A in file a and B in file b, registers A's use of B `calls` times; returns the
    /// traces.
    std::function<Left(FmpFile* a, FmpFile* b, int calls, ObjectNode*& obj_a, ObjectNode*& obj_b)>
        run;
    // Example: register_calc_field_use has 10 and 2. Two cross-file calls must put 2 in cell(a, b,
    // 10) and 2 in cell(b, a, 2), and nothing anywhere else.
    int user_kind;         ///< counted in A's matrix, row B; -1 none
    int used_kind;         ///< counted in B's matrix, row A; -1 none
    // Only register_script_call sets this. Its two cross-file calls then count 1 in the matrix
    // instead of 2.
    bool once_per_pair;    ///< repeated calls count once
    // True exactly for the Cases whose used object is a relationship, script or layout; false for
    // the five whose used object is a field.
    bool record_is_a_file; ///< the key's file_record is A's file (else B's)
};

const std::vector<Case>& cases() {
    using T = ModelTest;
    // Built once and shared by both table tests. The lambdas capture nothing, so each run makes
    // new objects from the a and b it is given.
    static const std::vector<Case> all = {
        {"register_calc_field_use",
         [](FmpFile* a, FmpFile* b, int calls, ObjectNode*& oa, ObjectNode*& ob) {
             // Ids 1 and 2 keep A and B apart even when a and b are the same file.
             auto* x = T::add_field_for(a, 1);
             auto* y = T::add_field_for(b, 2);
             // The out-parameters hand back A and B, so the tests can compare the key's referrer
             // with A.
             oa = x, ob = y;
             for (int i = 0; i < calls; ++i)
                 register_calc_field_use(x, y);
             return from_set(x->field_calc_fields->count(), y->field_calc_users);
         },
         10, 2, false, false},
        {"register_relationship_field",
         [](FmpFile* a, FmpFile* b, int calls, ObjectNode*& oa, ObjectNode*& ob) {
             auto* x = T::add_relation(a, "Rel", 1);
             auto* y = T::add_field_for(b, 2);
             oa = x, ob = y;
             for (int i = 0; i < calls; ++i)
                 register_relationship_field(x, y);
             // A relationship has no list of match fields to read here, so -1 tells the tests to
             // skip the list check.
             return from_set(-1, y->field_relation_users);
         },
         -1, 4, false, false},
        {"register_layout_field",
         [](FmpFile* a, FmpFile* b, int calls, ObjectNode*& oa, ObjectNode*& ob) {
             auto* x = T::add_layout(a, "Lay", 1);
             auto* y = T::add_field_for(b, 2);
             oa = x, ob = y;
             for (int i = 0; i < calls; ++i)
                 register_layout_field(x, y);
             return from_set(x->layout_fields->count(), y->field_layout_users);
         },
         12, 6, false, false},
        {"register_script_field_use",
         [](FmpFile* a, FmpFile* b, int calls, ObjectNode*& oa, ObjectNode*& ob) {
             auto* x = T::add_script(a, "Scr", 1);
             auto* y = T::add_field_for(b, 2);
             oa = x, ob = y;
             for (int i = 0; i < calls; ++i)
                 register_script_field_use(x, y);
             return from_set(x->script_used_fields->count(), y->field_script_users);
         },
         8, 1, false, false},
        {"register_script_field_set",
         [](FmpFile* a, FmpFile* b, int calls, ObjectNode*& oa, ObjectNode*& ob) {
             auto* x = T::add_script(a, "Scr", 1);
             auto* y = T::add_field_for(b, 2);
             oa = x, ob = y;
             for (int i = 0; i < calls; ++i)
                 register_script_field_set(x, y);
             return from_set(x->script_set_fields->count(), y->field_script_setters);
         },
         9, 3, false, false},
        {"register_field_relationship",
         [](FmpFile* a, FmpFile* b, int calls, ObjectNode*& oa, ObjectNode*& ob) {
             auto* x = T::add_field_for(a, 1);
             auto* y = T::add_relation(b, "Rel", 2);
             oa = x, ob = y;
             for (int i = 0; i < calls; ++i)
                 register_field_relationship(x, y);
             return from_set(x->field_relations->count(), y->relation_field_users);
         },
         -1, -1, false, true},
        {"register_script_relationship",
         [](FmpFile* a, FmpFile* b, int calls, ObjectNode*& oa, ObjectNode*& ob) {
             auto* x = T::add_script(a, "Scr", 1);
             auto* y = T::add_relation(b, "Rel", 2);
             oa = x, ob = y;
             for (int i = 0; i < calls; ++i)
                 register_script_relationship(x, y);
             return from_set(x->script_relations->count(), y->relation_script_users);
         },
         -1, -1, false, true},
        {"register_layout_relationship",
         [](FmpFile* a, FmpFile* b, int calls, ObjectNode*& oa, ObjectNode*& ob) {
             auto* x = T::add_layout(a, "Lay", 1);
             auto* y = T::add_relation(b, "Rel", 2);
             oa = x, ob = y;
             for (int i = 0; i < calls; ++i)
                 register_layout_relationship(x, y);
             return from_set(x->layout_relations->count(), y->relation_layout_users);
         },
         -1, -1, false, true},
        {"register_script_call",
         [](FmpFile* a, FmpFile* b, int calls, ObjectNode*& oa, ObjectNode*& ob) {
             auto* x = T::add_script(a, "Caller", 1);
             auto* y = T::add_script(b, "Called", 2);
             oa = x, ob = y;
             for (int i = 0; i < calls; ++i)
                 register_script_call(x, y);
             // Both sides are scripts. Repeated calls still leave one list entry and one set node,
             // and the matrix counts the pair once.
             return from_set(x->script_calls->count(), y->script_callers);
         },
         7, 0, true, true},
        {"register_layout_script",
         [](FmpFile* a, FmpFile* b, int calls, ObjectNode*& oa, ObjectNode*& ob) {
             auto* x = T::add_layout(a, "Lay", 1);
             auto* y = T::add_script(b, "Scr", 2);
             oa = x, ob = y;
             for (int i = 0; i < calls; ++i)
                 register_layout_script(x, y);
             return from_set(x->layout_button_scripts->count(), y->script_button_layouts);
         },
         13, 5, false, true},
        {"register_script_layout",
         [](FmpFile* a, FmpFile* b, int calls, ObjectNode*& oa, ObjectNode*& ob) {
             auto* x = T::add_script(a, "Scr", 1);
             auto* y = T::add_layout(b, "Lay", 2);
             oa = x, ob = y;
             for (int i = 0; i < calls; ++i)
                 register_script_layout(x, y);
             return from_set(x->script_layouts->count(), y->layout_script_users);
         },
         -1, -1, false, true},
    };
    return all;
}

// Sums every cell of a file's dependency matrix. The tests use it to prove nothing was counted
// beyond the expected cells: a cross-file calc use called twice leaves 2 in Alpha and 2 in Beta.
int matrix_total(const FmpFile* f) {
    int total = 0;
    for (const auto& row : f->dependency.rows) {
        for (int v : row)
            total += v;
    }
    return total;
}

class RegistrationTest : public ModelTest {};

TEST_F(RegistrationTest, SameFileUseFillsListAndSetAndCountsNoDependency) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        // Resetting per Case keeps one Case's objects and counts from leaking into the next.
        reset_everything();
        list_files("Alpha", "Beta");
        FmpFile* a = file("Alpha");
        ObjectNode* oa = nullptr;
        ObjectNode* ob = nullptr;
        // Passing Alpha as both files puts A and B together. Two calls check that a repeat adds no
        // second list entry or set node.
        const Left left = c.run(a, a, 2, oa, ob);
        // Cases that report -1 have no uses-list on A to compare.
        if (left.list >= 0) {
            EXPECT_EQ(left.list, 1);
        }
        EXPECT_EQ(left.set, 1);
        EXPECT_EQ(left.key.referrer, oa);
        // With both objects in one file, the record is that file whatever record_is_a_file says,
        // and other_file reads false.
        EXPECT_EQ(left.key.file_record(), a);
        EXPECT_FALSE(left.key.other_file());
        // A same-file use counts no dependency in either file, even after two calls.
        EXPECT_EQ(matrix_total(a), 0);
        EXPECT_EQ(matrix_total(file("Beta")), 0);
    }
}

TEST_F(RegistrationTest, CrossFileUseCountsBothMatricesPerCallOrOncePerPair) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        reset_everything();
        list_files("Alpha", "Beta");
        FmpFile* a = file("Alpha");
        FmpFile* b = file("Beta");
        ObjectNode* oa = nullptr;
        ObjectNode* ob = nullptr;
        // Two calls across files: the list and set still hold one entry each, while the matrices
        // count per call.
        const Left left = c.run(a, b, 2, oa, ob);
        if (left.list >= 0) {
            EXPECT_EQ(left.list, 1);
        }
        EXPECT_EQ(left.set, 1);
        EXPECT_EQ(left.key.referrer, oa);
        // The key points at A's file for Cases whose used object is a relationship, script or
        // layout, and at B's file for field uses.
        EXPECT_EQ(left.key.file_record(), c.record_is_a_file ? a : b);
        // Per-call counting gives 2 for two calls; a once-per-pair Case gives 1.
        const int per_pair = c.once_per_pair ? 1 : 2;
        int expected_a = 0;
        int expected_b = 0;
        if (c.user_kind >= 0) {
            // Per the Case notes, cell(a, b, kind) is A's matrix at row B, and cell(b, a, kind) is
            // B's matrix at row A.
            EXPECT_EQ(cell(a, b, c.user_kind), per_pair);
            expected_a = per_pair;
        }
        if (c.used_kind >= 0) {
            EXPECT_EQ(cell(b, a, c.used_kind), per_pair);
            expected_b = per_pair;
        }
        // Nothing else is counted, and the own rows stay 0.
        EXPECT_EQ(matrix_total(a), expected_a);
        EXPECT_EQ(matrix_total(b), expected_b);
    }
}

// The layout "Here" is in the called script's file and "There" is in Beta. The walk must report
// other_file as false, then true, in that order.
TEST_F(RegistrationTest, ScriptSetsMarkCallsAndButtonsFromOtherFiles) {
    list_files("Alpha", "Beta");
    ScriptObject* called = add_script(file("Alpha"), "Called", 1);
    LayoutObject* here = add_layout(file("Alpha"), "Here", 1);
    LayoutObject* there = add_layout(file("Beta"), "There", 1);
    register_layout_script(here, called);
    register_layout_script(there, called);
    std::vector<bool> other;
    called->script_button_layouts->walk(
        [&](auto* node) { other.push_back(node->payload.other_file()); });
    EXPECT_EQ(other, (std::vector<bool>{false, true}));
}

TEST_F(RegistrationTest, ScriptFieldSetIgnoresObjectsOfOtherKinds) {
    list_files("Alpha");
    FieldObject* f = add_field(file("Alpha"), "F", 1);
    FieldObject* not_a_script = add_field(file("Alpha"), "G", 2);
    // A field is passed where a script is expected. The expectation is that no setter node is
    // added to f.
    register_script_field_set(reinterpret_cast<ScriptObject*>(not_a_script), f);
    EXPECT_EQ(f->field_script_setters->node_count, 0);
}

TEST_F(RegistrationTest, RelationshipFieldCountsOnceForEachMatchField) {
    list_files("Alpha", "Beta");
    RelationObject* r = add_relation(file("Alpha"), "Rel", 1);
    FieldObject* f = add_field(file("Beta"), "Key", 7);
    // One field stands for both match fields, so the set keeps one node while the matrix counts
    // every call: two calls leave 2 in kind 4.
    register_relationship_field(r, f); // parent and related match field are the same field
    register_relationship_field(r, f);
    EXPECT_EQ(f->field_relation_users->node_count, 1);
    EXPECT_EQ(cell(file("Beta"), file("Alpha"), 4), 2);
}

/// A fixed mix of every kind of use among a few objects of two files: repeats, uses across files,
/// referrers whose names tie case-blind, sets several levels deep, and more uses than a batch
/// holds at once.
class UseMix {
  public:
    // The constructor resets the model and builds both files itself. Two UseMix objects in one
    // test therefore each start from an empty model.
    UseMix() {
        ModelTest::reset_everything();
        insert_file("Alpha", 1);
        insert_file("Beta", 2);
        file_count = 2;
        allocate_dependency_matrices();
        files_[0] = ModelTest::file("Alpha");
        files_[1] = ModelTest::file("Beta");
        // Twelve objects of each kind alternate files: even i in Alpha, odd i in Beta, with ids i
        // + 1. Script names run s0, s0, S0, S0, s1..., so Alpha gets s0 at i=0 and S0 at i=2.
        // Layout names repeat every five, so i=0 and i=10 are both L0 in Alpha.
        for (int i = 0; i < 12; ++i) {
            FmpFile* f = files_[i % 2];
            fields_.push_back(ModelTest::add_field_for(f, i + 1));
            // "s0" and "S0" in one file tie case-blind.
            const std::string name = (i % 4 < 2 ? "s" : "S") + std::to_string(i / 4);
            scripts_.push_back(ModelTest::add_script(f, name, i + 1));
            layouts_.push_back(ModelTest::add_layout(f, "L" + std::to_string(i % 5), i + 1));
            relations_.push_back(ModelTest::add_relation(f, "R" + std::to_string(i), i + 1));
        }
    }

    // Each pass makes 1500 uses, and a second pass repeats every one of them. Example: u=3 gives
    // a=(21+0)%12=9, b=(15+0)%2=1 and u%11=3, so scripts_[9] uses fields_[1].
    void register_uses() {
        const std::size_t n = fields_.size();
        for (std::size_t u = 0; u < 1500; ++u) {
            const std::size_t a = (u * 7 + u / 13) % n;
            // On every third u, b is limited to the first two objects, so those collect many users
            // and their sets grow several levels deep.
            const std::size_t b = (u * 5 + u / 11) % (u % 3 == 0 ? 2 : n);
            // The eleven kinds take turns, so each gets about 136 of the 1500 uses.
            switch (u % 11) {
            case 0:
                register_calc_field_use(fields_[a], fields_[b]);
                break;
            case 1:
                register_relationship_field(relations_[a], fields_[b]);
                break;
            case 2:
                register_layout_field(layouts_[a], fields_[b]);
                break;
            case 3:
                register_script_field_use(scripts_[a], fields_[b]);
                break;
            case 4:
                register_script_field_set(scripts_[a], fields_[b]);
                break;
            case 5:
                register_field_relationship(fields_[a], relations_[b]);
                break;
            case 6:
                register_script_relationship(scripts_[a], relations_[b]);
                break;
            case 7:
                register_layout_relationship(layouts_[a], relations_[b]);
                break;
            case 8:
                register_script_call(scripts_[a], scripts_[b]);
                break;
            case 9:
                register_layout_script(layouts_[a], scripts_[b]);
                break;
            default:
                register_script_layout(scripts_[a], layouts_[b]);
                break;
            }
        }
    }

    /// Every used-by set (size, then each referrer with its node's serial, in order), every
    /// uses-list's length and both matrices.
    std::string describe() const {
        // Serials are written out too, so two runs compare equal only if every set holds the same
        // referrers in the same order with the same serials, not just the same counts.
        std::string out;
        auto set = [&out](const char* what, const auto& set) {
            out += std::string(what) + " " + std::to_string(set->node_count) + ":";
            set->walk([&out](auto* node) {
                const ObjectNode* r = node->payload.referrer;
                out += " " + r->file->name + "/" + r->name + "#" + std::to_string(node->serial);
            });
            out += "\n";
        };
        auto list = [&out](const auto& list) { out += std::to_string(list->count()) + " "; };
        // All four object vectors hold twelve entries, so one index serves each kind.
        for (std::size_t i = 0; i < fields_.size(); ++i) {
            set("calc", fields_[i]->field_calc_users);
            set("relation", fields_[i]->field_relation_users);
            set("layout", fields_[i]->field_layout_users);
            set("script", fields_[i]->field_script_users);
            set("setter", fields_[i]->field_script_setters);
            set("rfield", relations_[i]->relation_field_users);
            set("rscript", relations_[i]->relation_script_users);
            set("rlayout", relations_[i]->relation_layout_users);
            set("callers", scripts_[i]->script_callers);
            set("buttons", scripts_[i]->script_button_layouts);
            set("lscript", layouts_[i]->layout_script_users);
            const FieldObject& f = *fields_[i];
            const ScriptObject& s = *scripts_[i];
            const LayoutObject& l = *layouts_[i];
            list(f.field_calc_fields);
            list(f.field_relations);
            list(s.script_calls);
            list(s.script_layouts);
            list(s.script_used_fields);
            list(s.script_set_fields);
            list(s.script_relations);
            list(l.layout_fields);
            list(l.layout_relations);
            list(l.layout_button_scripts);
            out += "\n";
        }
        // Both matrices are appended row by row, so any stray count changes the text.
        for (const FmpFile* f : files_) {
            for (const auto& row : f->dependency.rows) {
                for (int v : row)
                    out += std::to_string(v) + " ";
            }
            out += "\n";
        }
        return out;
    }

  private:
    FmpFile* files_[2] = {};
    std::vector<FieldObject*> fields_;
    std::vector<ScriptObject*> scripts_;
    std::vector<LayoutObject*> layouts_;
    std::vector<RelationObject*> relations_;
};

TEST_F(RegistrationTest, UsesQueuedInABatchLeaveWhatDirectUsesLeave) {
    std::string direct;
    {
        // The second UseMix resets the model in its constructor, so both runs begin from the same
        // empty state.
        UseMix mix;
        mix.register_uses();
        mix.register_uses();
        direct = mix.describe();
    }
    UseMix mix;
    {
        // The outer batch ends before describe is called, so every queued use has been entered by
        // then.
        const UseBatch batch;
        {
            const UseBatch inner; // only the outermost batch's end enters the last uses
            mix.register_uses();
        }
        mix.register_uses();
    }
    EXPECT_EQ(mix.describe(), direct);
    // The mix reaches sets several levels deep.
    EXPECT_NE(direct.find("callers 12:"), std::string::npos);
}

} // namespace
} // namespace qv::test

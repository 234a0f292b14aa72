/*
 * Checks how resolve_reference takes an ObjectRef and the file it was read in, and finds the
 * target file and target object. Files are looked up by name without regard to letter case, after
 * named entities are decoded. Fields are matched by ID and name, relationships by exact decoded
 * name, and layouts and scripts by ID. set_reference_member fills a record one named member at a
 * time, and clear_object_ref empties it for reuse while keeping target_file. The file name lookup
 * is also checked with prefix names looked up in turn and with different spellings of one name.
 */
#include "tests/support/model/model_fixture.h"

namespace qv::test {
namespace {

class ResolveTest : public ReferenceTargetsTest {
  protected:
    // Builds a record with the members resolve_reference reads here: type, file name, name and ID.
    static ObjectRef ref(int type, const std::string& file_name, const std::string& name,
                         std::int64_t id) {
        ObjectRef r;
        r.ref_type = type;
        r.FileName = file_name;
        r.Name = name;
        r.ID = id;
        return r;
    }
};

TEST_F(ResolveTest, TargetFileAndTarget) {
    struct Case {
        const char* what;
        ObjectRef r;
        FmpFile* expected_file;
        ObjectNode* expected_target;
    };
    // "Bob&apos;s" reaches the file listed as "Bob's", but finds no field X with ID 1 there. A
    // relationship name must match exactly after decoding, so "REL'S" misses "Rel&apos;s". Layouts
    // and scripts are taken by ID whatever the name.
    const Case cases[] = {
        {"own file, exact name", ref(FIELD_REF, "Alpha", "Name", 5), alpha, own_field},
        {"other file, other letter case", ref(FIELD_REF, "BETA", "Total", 5), beta, total},
        {"apostrophe entity in FileName", ref(FIELD_REF, "Bob&apos;s", "X", 1), file("Bob's"),
         nullptr},
        {"relationship by exact decoded name", ref(RELATIONSHIP_REF, "Beta", "Rel&apos;s", 0), beta,
         rel},
        {"relationship in other letter case", ref(RELATIONSHIP_REF, "Beta", "REL'S", 0), beta,
         nullptr},
        {"layout by ID", ref(LAYOUT_REF, "Beta", "whatever", 9), beta, lay},
        {"script by ID", ref(SCRIPT_REF, "Beta", "Run", 3), beta, scr},
        {"script ID not there", ref(SCRIPT_REF, "Beta", "Run", 4), beta, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ObjectRef r = c.r;
        resolve_reference(r, alpha);
        EXPECT_EQ(r.target_file, c.expected_file);
        // Takes the first non-null node in the order field, relation, layout, script, so an
        // expected null holds only when all four are null.
        ObjectNode* found = r.field_node != nullptr      ? static_cast<ObjectNode*>(r.field_node)
                            : r.relation_node != nullptr ? static_cast<ObjectNode*>(r.relation_node)
                            : r.layout_node != nullptr   ? static_cast<ObjectNode*>(r.layout_node)
                                                         : static_cast<ObjectNode*>(r.script_node);
        EXPECT_EQ(found, c.expected_target);
        // No case, not even one that finds nothing, adds to error_count.
        EXPECT_EQ(error_count, 0);
    }
}

TEST_F(ResolveTest, UnknownFileLeavesNoTargetsEvenStaleOnes) {
    ObjectRef r = ref(FIELD_REF, "Gone", "Total", 5);
    r.script_node = scr; // left over from an earlier use of the record
    r.target_file = beta;
    // With the file unknown, every target is cleared, including the pointers set before the call,
    // and no error is counted.
    resolve_reference(r, alpha);
    EXPECT_EQ(r.target_file, nullptr);
    EXPECT_EQ(r.field_node, nullptr);
    EXPECT_EQ(r.script_node, nullptr);
    EXPECT_EQ(error_count, 0);
}

// Beta holds a field with ID 5 named "Total", so the name "Sum" is reported as error 816 on stderr
// and the node stays null.
TEST_F(ResolveTest, FieldFoundUnderAnotherNameIsReportedAndNotTaken) {
    ObjectRef r = ref(FIELD_REF, "Beta", "Sum", 5);
    ::testing::internal::CaptureStderr();
    resolve_reference(r, alpha);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(r.target_file, beta);
    EXPECT_EQ(r.field_node, nullptr);
    EXPECT_EQ(error_count, 1);
    EXPECT_NE(err.find("*** Error 816"), std::string::npos);
}

TEST_F(ResolveTest, UnknownTypeWordIsFatal) {
    ObjectRef r;
    // EXPECT_EXIT runs the call in a child process, which must exit with code 1 and print "812".
    // An unknown type word fails when it is stored, and TABLE_REF fails when it is resolved.
    EXPECT_EXIT(set_reference_member(r, "Type", "CALC_REF"), ::testing::ExitedWithCode(1), "812");
    ObjectRef table = ref(TABLE_REF, "Beta", "T", 1);
    EXPECT_EXIT(resolve_reference(table, alpha), ::testing::ExitedWithCode(1), "812");
}

TEST_F(ResolveTest, MembersAreStoredAndClearedKeepsTargetFile) {
    ObjectRef r;
    set_reference_member(r, "Type", "SCRIPT_REF");
    // Name is stored as given, spaces and entity included. ID is parsed from text with its sign,
    // and an unknown member name is ignored.
    set_reference_member(r, "Name", " A&amp;B ");
    set_reference_member(r, "ID", "-42");
    set_reference_member(r, "FileName", "Beta");
    set_reference_member(r, "RelationshipName", "R");
    set_reference_member(r, "Other", "ignored");
    EXPECT_EQ(r.ref_type, SCRIPT_REF);
    EXPECT_EQ(r.Name, " A&amp;B ");
    EXPECT_EQ(r.ID, -42);
    EXPECT_EQ(r.FileName, "Beta");
    EXPECT_EQ(r.RelationshipName, "R");
    r.target_file = beta;
    r.layout_node = lay;
    // Clearing resets the type, ID, names and target nodes but keeps target_file.
    clear_object_ref(r);
    EXPECT_EQ(r.ref_type, 0);
    EXPECT_EQ(r.ID, 0);
    EXPECT_TRUE(r.Name.empty() && r.FileName.empty() && r.RelationshipName.empty());
    EXPECT_EQ(r.layout_node, nullptr);
    EXPECT_EQ(r.target_file, beta);
}

} // namespace
} // namespace qv::test

namespace qv::test {
namespace {

/// Files whose names are prefixes of each other or hold markup characters (listed in the file
/// tree's form, as the project reader lists them), and a file to resolve from.
class FileNameLookup : public ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        // "Part" is a prefix of "Parts", and the last name is listed in its encoded form.
        list_files("Other", "Part", "Parts", "Q&quot;R&gt;S");
        other = file("Other");
    }
    // A field reference with ID 1 made from Other, reduced to the file it reaches.
    FmpFile* resolved_file(const std::string& file_name) {
        ObjectRef r;
        r.ref_type = FIELD_REF;
        r.FileName = file_name;
        r.ID = 1;
        resolve_reference(r, other);
        return r.target_file;
    }
    FmpFile* other = nullptr;
};

TEST_F(FileNameLookup, TheNamesLookedUpLastMatchOnlyWholeNames) {
    // One thread keeps the names it looked up last: a name must never be taken for one it is a
    // prefix of, nor the empty name for any.
    const struct {
        const char* file_name;
        const char* expected; ///< the listed name, or null for no file
    } lookups[] = {{"Part", "Part"}, {"Parts", "Parts"}, {"", nullptr},
                   {"Part", "Part"}, {"Parts", "Parts"}, {"Par", nullptr}};
    // The same names come back in turn, so no lookup may reuse the one before. "Part" after
    // "Parts" finds "Part", while "Par" and the empty name find no file.
    for (const auto& lookup : lookups) {
        SCOPED_TRACE(lookup.file_name);
        FmpFile* const found = resolved_file(lookup.file_name);
        if (lookup.expected == nullptr)
            EXPECT_EQ(found, nullptr);
        else
            EXPECT_EQ(found, file(lookup.expected));
    }
}

TEST_F(FileNameLookup, FileNamesAreComparedDecodedHoweverTheReportSpellsThem) {
    const struct {
        const char* file_name;
        bool found;
    } spellings[] = {
        {"Q\"R>S", true},          {"Q&quot;R&gt;S", true},
        {"q&quot;r>s", true},      {"Q&#34;R>S", false}, // a numeric reference is not decoded
        {"Q&amp;quot;R>S", false},                       // decoded once: 'Q&quot;R>S', another name
    };
    // Named entities are decoded and letters compared without case, so "q&quot;r>s" finds the
    // file. Each spelling is decoded only once.
    for (const auto& spelling : spellings) {
        SCOPED_TRACE(spelling.file_name);
        EXPECT_EQ(resolved_file(spelling.file_name),
                  spelling.found ? file("Q&quot;R&gt;S") : nullptr);
    }
}

} // namespace
} // namespace qv::test

// Text triple: construction, appends and setters touch exactly the forms they name.
#include "containers/text_triple.h"

#include <gtest/gtest.h>
#include <string>

namespace qv {
namespace {

// Supplies the Name member that triple_append_ref_name appends.
struct FakeReference {
    std::string Name;
};

// Construction from a text puts that same text in all three forms, the empty text included.
TEST(TextTriple, ConstructionCopiesTheTextIntoAllThree) {
    const TextTriple triple(std::string("Total"));
    EXPECT_EQ(triple.first, "Total");
    EXPECT_EQ(triple.second, "Total");
    EXPECT_EQ(triple.third, "Total");
    const TextTriple empty(std::string{});
    EXPECT_TRUE(empty.first.empty() && empty.second.empty() && empty.third.empty());
}

// Appending an empty triple leaves every form as it was, even when the forms already differ.
TEST(TextTriple, AppendingAnEmptyTripleChangesNothing) {
    TextTriple triple(std::string("a"));
    triple.triple_set_first("<a>a</a>");
    const TextTriple before = triple;
    EXPECT_EQ(triple.triple_append(TextTriple(std::string{})), before);
}

// Each form of the tail goes onto the matching form, and the call returns the triple itself.
TEST(TextTriple, AppendKeepsTheFormsApart) {
    TextTriple triple(std::string("x"));
    TextTriple tail;
    tail.triple_set_first("1");
    tail.triple_set_second("2");
    tail.triple_set_third("3");
    const TextTriple& result = triple.triple_append(tail);
    EXPECT_EQ(&result, &triple);
    EXPECT_EQ(triple.first, "x1");
    EXPECT_EQ(triple.second, "x2");
    EXPECT_EQ(triple.third, "x3");
    // Appending the triple to itself doubles each form, so "x1" becomes "x1x1".
    triple.triple_append(triple);
    EXPECT_EQ(triple.first, "x1x1");
    EXPECT_EQ(triple.third, "x3x3");
}

// A setter or a single append changes only the form it names.
TEST(TextTriple, SettersAndSingleAppendsTouchOneForm) {
    TextTriple triple(std::string("t"));
    triple.triple_set_second("s");
    EXPECT_EQ(triple.first, "t");
    EXPECT_EQ(triple.second, "s");
    EXPECT_EQ(triple.third, "t");
    triple.triple_append_first("1");
    triple.triple_append_second("2");
    triple.triple_append_third("3");
    EXPECT_EQ(triple.first, "t1");
    EXPECT_EQ(triple.second, "s2");
    EXPECT_EQ(triple.third, "t3");
}

// After clear, the triple equals one built from the empty text.
TEST(TextTriple, ClearEmptiesAllThree) {
    TextTriple triple;
    triple.triple_set_first("a");
    triple.triple_set_second("b");
    triple.triple_set_third("c");
    triple.triple_clear();
    EXPECT_EQ(triple, TextTriple(std::string{}));
}

// The reference name is appended to all three forms exactly as stored, with its character
// references left as they are.
TEST(TextTriple, AppendTextAndReferenceNameAsStored) {
    TextTriple triple;
    triple.triple_append_text("Invoices::");
    const TextTriple& result = triple.triple_append_ref_name(FakeReference{"Caf&#233; &amp; Bar"});
    EXPECT_EQ(result.first, "Invoices::Caf&#233; &amp; Bar");
    EXPECT_EQ(result.second, "Invoices::Caf&#233; &amp; Bar");
    EXPECT_EQ(result.third, "Invoices::Caf&#233; &amp; Bar");
}

} // namespace
} // namespace qv

namespace qv {
namespace {

// The free functions match the members. append_text touches all three forms, so the third goes
// from "a" to "ac" to "ac!".
TEST(TextTriple, FreeFunctionFormsMatchTheMembers) {
    TextTriple triple;
    triple_append_text(triple, "a");
    triple_set_second(triple, "b");
    triple_append_third(triple, "c");
    triple_append(triple, TextTriple(std::string("!")));
    EXPECT_EQ(triple.first, "a!");
    EXPECT_EQ(triple.second, "b!");
    EXPECT_EQ(triple.third, "ac!");
    triple_clear(triple);
    EXPECT_EQ(triple, TextTriple());
}

} // namespace
} // namespace qv

// The element walker with a recording callback: callback order, parts, depths, texts, the empty
// element child, same-name nesting in a skipped child, deep nesting and the fatal body errors.
#include "containers/text_triple.h"
#include "diagnostics/program_state.h"
#include "reader/element_walker.h"
#include "settings/run_state.h"
#include "tests/support/case_names.h"
#include "tests/support/console_texts.h"
#include "tests/support/temp_folder.h"
#include "tests/support/utf16_fixture.h"
#include "xml/tag_reader.h"
#include "xml/xml_input_stream.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qv {
namespace {

std::vector<std::string> calls;

// Records "part parent depth child [text]" and returns a triple naming the call, so that the joined
// results show their order too.
TextTriple recording_callback(XmlInputStream&, ObjectNode*, const std::string& element_tag,
                              const std::string& parent_tag, int depth,
                              const std::string& child_tag, std::string_view text, WalkPart part) {
    std::string entry = std::to_string(static_cast<int>(part)) + " " + parent_tag + " " +
                        std::to_string(depth) + " " + child_tag;
    if (part == WalkPart::LeafValue)
        entry += " [" + std::string(text) + "]";
    EXPECT_EQ(element_tag, "Field");
    calls.push_back(entry);
    TextTriple result;
    result.first = "(" + entry + ")";
    result.second = part == WalkPart::LeafValue ? std::string(text) : "";
    result.third = "t";
    return result;
}

class WalkerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        calls.clear();
        current_body_text.clear();
        reset_program_state();
    }

    // Opens a report holding `body` right after a "<Field>" start tag, which is consumed.
    void open(const std::string& body) {
        const std::string path = folder / "body.xml";
        ASSERT_TRUE(test::write_utf16_file(path, "<Field>" + body));
        ASSERT_TRUE(open_xml_input(stream, path));
        TagKind kind;
        std::string name;
        ASSERT_TRUE(read_tag(stream, kind, name));
    }

    // Walks the field body to its end; returns the joined first texts.
    std::string walk_all(ObjectKind kind = ObjectKind::Field) {
        std::string joined;
        bool more = true;
        int guard = 0;
        while (more && ++guard < 1000)
            joined +=
                walk_elements(kind, recording_callback, stream, nullptr, "Field", "Field", 0, more)
                    .first;
        return joined;
    }

    test::TempFolder folder;
    XmlInputStream stream;
};

TEST_F(WalkerTest, FirstPassOrderOfCallbacksAndResults) {
    open("<DataType>TEXT</DataType><Calculation><Chunk>a</Chunk></Calculation>"
         "<Description>x</Description></Field>");
    const std::string joined = walk_all();
    const std::vector<std::string> expected = {
        "2 Field 0 DataType [TEXT]", "1 Field 0 DataType",    "2 Calculation 1 Chunk [a]",
        "1 Calculation 1 Chunk",     "1 Field 0 Calculation", "1 Field 0 Description",
    };
    EXPECT_EQ(calls, expected);
    // Each child: its part-1 result first, then its content.
    EXPECT_EQ(joined, "(1 Field 0 DataType)(2 Field 0 DataType [TEXT])"
                      "(1 Field 0 Calculation)(1 Calculation 1 Chunk)(2 Calculation 1 Chunk [a])"
                      "(1 Field 0 Description)");
    EXPECT_EQ(current_body_text, "TEXTa");
}

TEST_F(WalkerTest, SecondPassFilterReadsDescriptionAndSkipsDataType) {
    pass_number = 2;
    open("<DataType>TEXT</DataType><Calculation><Chunk>a</Chunk></Calculation>"
         "<Description>x</Description></Field>");
    walk_all();
    const std::vector<std::string> expected = {
        "1 Field 0 DataType",    "2 Calculation 1 Chunk [a]", "1 Calculation 1 Chunk",
        "1 Field 0 Calculation", "2 Field 0 Description [x]", "1 Field 0 Description",
    };
    EXPECT_EQ(calls, expected);
}

TEST_F(WalkerTest, LeafTextKeepsLeadingAndTrailingBlanks) {
    open("<A>  TEXT  </A></Field>");
    walk_all();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], "2 Field 0 A [  TEXT  ]");
}

TEST_F(WalkerTest, EmptyAndWhitespaceOnlyChildrenGetOnlyTheEndCall) {
    open("<A></A><B>  \n </B></Field>");
    walk_all();
    const std::vector<std::string> expected = {"1 Field 0 A", "1 Field 0 B"};
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(current_body_text, "");
}

TEST_F(WalkerTest, ElementWithoutChildrenEndsAtOnce) {
    open("</Field><Next>");
    bool more = true;
    const TextTriple result = walk_elements(ObjectKind::Field, recording_callback, stream, nullptr,
                                            "Field", "Field", 0, more);
    EXPECT_FALSE(more);
    EXPECT_EQ(result, TextTriple());
    EXPECT_TRUE(calls.empty());
}

// An empty-element child is an empty child: one end call, and its siblings are still walked, also
// inside a nested child.
TEST_F(WalkerTest, EmptyElementChildIsAnEmptyChild) {
    open("<A>1</A><Flag/><Options><X/><Global>TRUE</Global></Options><B>2</B></Field><After>");
    walk_all();
    const std::vector<std::string> expected = {
        "2 Field 0 A [1]",
        "1 Field 0 A",
        "1 Field 0 Flag",
        "1 Options 1 X",
        "2 Options 1 Global [TRUE]",
        "1 Options 1 Global",
        "1 Field 0 Options",
        "2 Field 0 B [2]",
        "1 Field 0 B",
    };
    EXPECT_EQ(calls, expected);
    // The walk ended at the closing tag of Field: the next tag is the one after it.
    TagKind kind;
    std::string name;
    ASSERT_TRUE(read_tag(stream, kind, name));
    EXPECT_EQ(name, "After");
}

// Read in slices of every size, so that every tag, space and text runs across a slice's end in one
// of them, the walk makes the same calls with the same texts.
TEST_F(WalkerTest, WalksTheSameWhateverTheSliceTheReportIsReadIn) {
    const std::vector<std::string> expected = {
        "2 Field 0 A [ 1]",
        "1 Field 0 A",
        "1 Field 0 Flag",
        "1 Options 1 X",
        "2 Options 1 Global [TRUE &amp; &#233;]",
        "1 Options 1 Global",
        "1 Field 0 Options",
        "1 Field 0 Description",
        "2 Field 0 B [2]",
        "1 Field 0 B",
    };
    for (std::size_t slice = 2; slice <= 160; slice += 2) {
        calls.clear();
        set_xml_input_slice_bytes(slice);
        open("<A> 1</A>\n <Flag/><Options>\n  <X/><Global>TRUE &amp; \u00e9</Global>\n</Options>"
             "<Description><Description>x</Description></Description><B>2</B></Field>");
        walk_all();
        EXPECT_EQ(calls, expected) << slice;
        close_xml_input(stream);
    }
}

// With a set of wanted part-1 calls, only the children of those names get one; every leaf still
// gets its part-2 call, nested or not.
TEST_F(WalkerTest, MakesThePartOneCallsOfTheWantedNamesOnly) {
    open("<Step><Command>If</Command><Other>x</Other><Flag/></Step><Chunk>y</Chunk>"
         "<Other><Step/></Other></Field>");
    bool more = true;
    while (more)
        walk_elements(ObjectKind::Field, recording_callback, stream, nullptr, "Field", "Field", 0,
                      more, element_names(ElementName::Step));
    const std::vector<std::string> expected = {
        "2 Step 1 Command [If]", "2 Step 1 Other [x]", "1 Field 0 Step",
        "2 Field 0 Chunk [y]",   "1 Other 1 Step",
    };
    EXPECT_EQ(calls, expected);
}

// At the end of "<Go/>" this callback walks the rest of the parent's children itself.
TextTriple walking_callback(XmlInputStream& stream, ObjectNode* node,
                            const std::string& element_tag, const std::string& parent_tag,
                            int depth, const std::string& child_tag, std::string_view text,
                            WalkPart part) {
    recording_callback(stream, node, element_tag, parent_tag, depth, child_tag, text, part);
    if (part == WalkPart::ChildEnd && child_tag == "Go") {
        bool more = true;
        while (more)
            walk_elements(ObjectKind::Field, walking_callback, stream, node, element_tag,
                          parent_tag, depth, more);
        // The name handed to this call is still in place after the walk it made.
        EXPECT_EQ(child_tag, "Go");
    }
    return TextTriple();
}

TEST_F(WalkerTest, ACallbackMayWalkOnItsOwn) {
    open("<A>1</A><Go/><B>2</B><C/></Field></Field>");
    bool more = true;
    int guard = 0;
    while (more && ++guard < 100)
        walk_elements(ObjectKind::Field, walking_callback, stream, nullptr, "Field", "Field", 0,
                      more);
    const std::vector<std::string> expected = {"2 Field 0 A [1]", "1 Field 0 A", "1 Field 0 Go",
                                               "2 Field 0 B [2]", "1 Field 0 B", "1 Field 0 C"};
    EXPECT_EQ(calls, expected);
}

// A skipped child that holds an element of its own name is skipped as a whole.
TEST_F(WalkerTest, SkippedChildWithSameNameInsideIsSkippedWhole) {
    open("<Description><Description>x</Description>y</Description><A>1</A></Field>");
    walk_all();
    const std::vector<std::string> expected = {"1 Field 0 Description", "2 Field 0 A [1]",
                                               "1 Field 0 A"};
    EXPECT_EQ(calls, expected);
}

TEST_F(WalkerTest, SameNameNestedChildIsWalkedAsNested) {
    open("<A><A><A>v</A></A></A></Field>");
    walk_all();
    const std::vector<std::string> expected = {"2 A 2 A [v]", "1 A 2 A", "1 A 1 A", "1 Field 0 A"};
    EXPECT_EQ(calls, expected);
}

// Nesting far deeper than any call stack could take: the walker keeps its own stack.
TEST_F(WalkerTest, VeryDeepNestingDoesNotRecurse) {
    const int depth = 100000;
    std::string body;
    body.reserve(static_cast<std::size_t>(depth) * 8);
    for (int i = 0; i < depth; ++i)
        body += "<N>";
    body += "v";
    for (int i = 0; i < depth; ++i)
        body += "</N>";
    body += "</Field>";
    open(body);
    walk_all();
    ASSERT_EQ(calls.size(), static_cast<std::size_t>(depth) + 1);
    EXPECT_EQ(calls.front(), "2 N " + std::to_string(depth - 1) + " N [v]");
    EXPECT_EQ(calls.back(), "1 Field 0 N");
}

struct FatalBody {
    const char* name;
    const char* body;
    const char* message; // the error line as written on the error stream
};

class WalkerFatalTest : public WalkerTest, public ::testing::WithParamInterface<FatalBody> {};

// Ends the run with the numbered error.
TEST_P(WalkerFatalTest, EndsTheRun) {
    open(GetParam().body);
    EXPECT_EXIT(walk_all(), ::testing::ExitedWithCode(1),
                test::literal_pattern(GetParam().message));
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, WalkerFatalTest,
    ::testing::Values(
        FatalBody{"TextBetweenChildren", "<A>1</A>text<B>2</B></Field>",
                  "*** Error 808: illegal character in XML input: decimal code = (116)"},
        FatalBody{"ForeignClosingTagOfALeaf", "<A>1</B></Field>",
                  "*** Error 809: unexpected closing tag </B>"},
        FatalBody{"ForeignClosingTagOfAParent", "<A><B>1</B></C></Field>",
                  "*** Error 805: unexpected closing tag </C>"},
        FatalBody{"ChildNotClosed", "<A>1<B>2</B></A></Field>",
                  "*** Error 803: bad tag or unexpected EOF while searching for closing tag </A>"},
        FatalBody{
            "ParentNotClosed", "<A>1",
            "*** Error 803: bad tag or unexpected EOF while searching for closing tag </Field>"},
        FatalBody{"EndAfterAChild", "<A>1</A>  ",
                  "*** Error 804: unexpected EOF while searching for tag Field"},
        FatalBody{"SkippedChildNotClosed", "<Description>x",
                  "*** Error 804: unexpected EOF while searching for tag </Description>"}),
    test::CaseName());

} // namespace
} // namespace qv

/*
 * Exercises the tag walkers on small reports that ScannerFixture writes as UTF-16LE and opens.
 * Each test opens a stream, may first read some tags, takes one navigation step, and checks its
 * result, its out-parameters and the tag left next. Steps are wrapped as Step functions, so tables
 * can drive both ordinary tests and death tests. Death tests expect exit code 1 and a literal
 * fragment of a numbered error on the error stream. Table instances are named through CaseName.
 */
#include "tests/support/case_names.h"
#include "tests/xml/scanner_fixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qv::test {
namespace {

// After a leaf's start tag the stream stands at the text. next_is_tag_start is false there, and
// read_text reads up to the closing tag.
TEST(NextChild, GivesALeafWithTheWhitespaceBeforeItsText) {
    ScannerFixture fixture;
    XmlInputStream& stream = fixture.open("<Name>\n  abc</Name>");
    std::string tag;
    std::string ws;
    ASSERT_TRUE(next_child(stream, "Field", tag, ws));
    EXPECT_EQ(tag, "Name");
    EXPECT_EQ(ws, "\n  ");
    EXPECT_FALSE(next_is_tag_start(stream));
    std::string text;
    bool amp = false;
    bool wide = false;
    EXPECT_TRUE(read_text(stream, text, amp, wide));
    EXPECT_EQ(text, "abc");
    expect_closing_tag(stream, "Name");
}

// The child's content begins with a tag, so next_is_tag_start reports true although a newline
// comes first.
TEST(NextChild, GivesANestedElement) {
    ScannerFixture fixture;
    XmlInputStream& stream = fixture.open("<Calc>\n<Chunk>");
    std::string tag;
    std::string ws;
    ASSERT_TRUE(next_child(stream, "Field", tag, ws));
    EXPECT_EQ(tag, "Calc");
    EXPECT_TRUE(next_is_tag_start(stream));
}

// On the parent's closing tag, `tag` becomes the parent's name and `ws` is left untouched. The
// closing tag is consumed, so "<Next>" follows.
TEST(NextChild, EndsAtTheParentsClosingTag) {
    ScannerFixture fixture;
    XmlInputStream& stream = fixture.open("</Field><Next>");
    std::string tag = "x";
    std::string ws = "ws";
    EXPECT_FALSE(next_child(stream, "Field", tag, ws));
    EXPECT_EQ(tag, "Field");
    EXPECT_EQ(ws, "ws");
    EXPECT_EQ(next_tag_as_written(stream), "<Next>");
}

// In the four-argument form an empty-element tag ends the walk with false, leaving `tag` and `ws`
// as they were and the stream at "</Field>".
TEST(NextChild, AnEmptyElementEndsTheBasicWalkButIsAChildForTheWalkers) {
    ScannerFixture fixture;
    XmlInputStream& plain = fixture.open("<Other/></Field>");
    std::string tag = "x";
    std::string ws = "ws";
    EXPECT_FALSE(next_child(plain, "Field", tag, ws));
    EXPECT_EQ(tag, "x");
    EXPECT_EQ(ws, "ws");
    EXPECT_EQ(next_tag_as_written(plain), "</Field>");

    // In the form with the flag, the empty element is a child with the flag set. `tag` holds the
    // whole tag text, attributes included.
    XmlInputStream& walker = fixture.open("<Other a='1'/>\n<Name>x</Name></Field>");
    bool empty_element = false;
    ASSERT_TRUE(next_child(walker, "Field", tag, ws, empty_element));
    EXPECT_TRUE(empty_element);
    EXPECT_EQ(tag, "Other a='1'");
    EXPECT_EQ(ws, "");
    ASSERT_TRUE(next_child(walker, "Field", tag, ws, empty_element));
    EXPECT_FALSE(empty_element);
    EXPECT_EQ(tag, "Name");
    EXPECT_EQ(ws, "");
    // The walker must pass the child's text and closing tag itself before asking for the next
    // child.
    skip_to_tag(walker, "Name", CLOSE_TAG);
    // At the parent's end the flag is cleared and `tag` is set to the parent's name.
    EXPECT_FALSE(next_child(walker, "Field", tag, ws, empty_element));
    EXPECT_FALSE(empty_element);
    EXPECT_EQ(tag, "Field");
}

// With no tag left, the walk ends with false and no error, and `tag` is left as it was.
TEST(NextChild, TheEndOfTheInputEndsTheWalkQuietly) {
    ScannerFixture fixture;
    XmlInputStream& stream = fixture.open("text only");
    std::string tag = "x";
    std::string ws;
    EXPECT_FALSE(next_child(stream, "Field", tag, ws));
    EXPECT_EQ(tag, "x");
}

// Steps into nested elements ("x" inside Field) and passes over the empty "<Field/>". At the
// stop's closing tag it gives false, with `found` holding the stop's name.
TEST(NextOpenTag, StepsFromElementToElementUntilTheStop) {
    ScannerFixture fixture;
    XmlInputStream& stream = fixture.open("<Field a='1'><x>1</x></Field>\n<Field/></FieldCatalog>");
    std::string found;
    EXPECT_TRUE(next_open_tag(stream, "FieldCatalog", found));
    EXPECT_EQ(found, "Field a='1'");
    EXPECT_TRUE(next_open_tag(stream, "FieldCatalog", found));
    EXPECT_EQ(found, "x");
    EXPECT_FALSE(next_open_tag(stream, "FieldCatalog", found));
    EXPECT_EQ(found, "FieldCatalog");
}

// One step of the navigation over a report: the stream opened on `input`, the tags before the step
// read (`before`, as written, or "(none)" where the input has none), the step taken; what it gives
// and the tag after it as written ("" where the case does not look).
using Step = std::function<bool(XmlInputStream&)>;

// A table row for one step; `result` is what the step returns.
struct NavigationCase {
    const char* name;
    std::string input;
    std::vector<std::string> before;
    Step step;
    bool result;
    std::string next;
};

// The expect_ steps return nothing, so the comma operator makes them yield true, and the case
// checks only the tag left next.
Step expecting_tag_start(const char* parent) {
    return [=](XmlInputStream& s) { return expect_tag_start(s, parent), true; };
}
Step expecting_closing_tag(const char* tag) {
    return [=](XmlInputStream& s) { return expect_closing_tag(s, tag), true; };
}
Step skipping_to(const char* tag, TagKind kind) {
    return [=](XmlInputStream& s) { return skip_to_tag(s, tag, kind), true; };
}
Step finding_child(const char* parent, const char* tag) {
    return [=](XmlInputStream& s) { return find_child_tag(s, parent, tag, OPEN_TAG); };
}

// In the find_child_tag cases, an inner element named like the parent is counted open and closed,
// so its closing tag does not end the search, while an extra closing tag of that name does.
const NavigationCase navigation_cases[] = {
    {"ExpectTagStartPassesOverWhitespace",
     " \r\n\t<Chunk>",
     {},
     expecting_tag_start("Calculation"),
     true,
     "<Chunk>"},
    {"ExpectClosingTagConsumesIt",
     "  </Name><Next>",
     {},
     expecting_closing_tag("Name"),
     true,
     "<Next>"},
    // The walker has read the outer start tag and skips the element's body.
    {"SkipToTagCountsNestedElementsOfTheName",
     "<Step>a<Step>b<Step/></Step>c</Step><Next>",
     {"<Step>"},
     skipping_to("Step", CLOSE_TAG),
     true,
     "<Next>"},
    {"SkipToTagFindsAStartTag",
     "<?xml?><FMPReport><File a='1'><File><Name/><x/>",
     {},
     skipping_to("File", OPEN_TAG),
     true,
     "<Name/>"},
    {"SkipToTagFindsAnEmptyElementTag",
     "<x><x></x><x/><y>",
     {},
     skipping_to("x", EMPTY_TAG),
     true,
     "<y>"},
    {"FindChildTagFindsTheTag", "<Meta><Name>x", {}, finding_child("File", "Name"), true, ""},
    {"FindChildTagStopsAtTheParentsEnd",
     "<Meta></Meta></File><Name>",
     {},
     finding_child("File", "Name"),
     false,
     "<Name>"},
    {"FindChildTagPastAClosedElementOfTheParentsName",
     "<Layout></Layout><Name>",
     {},
     finding_child("Layout", "Name"),
     true,
     ""},
    {"FindChildTagStopsAtTheParentsOwnEnd",
     "<Layout></Layout></Layout><Name>",
     {},
     finding_child("Layout", "Name"),
     false,
     ""},
};

class Navigation : public ::testing::TestWithParam<NavigationCase> {};

// Takes the step and leaves the next tag.
TEST_P(Navigation, Steps) {
    const NavigationCase& c = GetParam();
    ScannerFixture fixture;
    XmlInputStream& stream = fixture.open(c.input);
    // ASSERT stops the case when the report does not start with the tags listed.
    for (const std::string& tag : c.before)
        ASSERT_EQ(next_tag_as_written(stream), tag);
    EXPECT_EQ(c.step(stream), c.result);
    // An empty `next` skips the check, as when a step stops inside an element's text.
    if (!c.next.empty()) {
        EXPECT_EQ(next_tag_as_written(stream), c.next);
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, Navigation, ::testing::ValuesIn(navigation_cases), CaseName());

// The same, where the step ends the run with a numbered error written on the error stream.
struct FatalStepCase {
    // One row of a step that ends the run, with the error text it must print.
    const char* name;
    std::string input;
    std::vector<std::string> before;
    Step step;
    std::string message; ///< a part of the error stream, matched literally
};

// The indent of the second line of errors 805 and 809.
const std::string blanks15(15, ' ');
const std::string eof807 = "*** Error 807: unexpected EOF in XML file\n";
const std::string closing803 =
    "\n*** Error 803: bad tag or unexpected EOF while searching for closing tag </FieldCatalog>\n";

// Drops the outputs; only the error matters.
Step next_child_of(const char* parent) {
    return [=](XmlInputStream& s) {
        std::string tag;
        std::string ws;
        return next_child(s, parent, tag, ws);
    };
}
// A null list with the flag false and a count of 0 makes any start tag a match.
Step seeking_any_tag_in(const char* stop) {
    return [=](XmlInputStream& s) {
        int index = 0;
        std::string found;
        return seek_named_tag(s, nullptr, false, 0, stop, index, found);
    };
}
// The first call finds "<Field>". The second passes "</Field>" and meets the end without
// "</FieldCatalog>", giving error 803.
Step two_open_tags_in(const char* stop) {
    return [=](XmlInputStream& s) {
        std::string found;
        return next_open_tag(s, stop, found) && next_open_tag(s, stop, found);
    };
}

// 120 is the code of the 'x' that stands where a tag must start. Once a read has already met the
// end, expect_tag_start gives error 807 instead of 804. A closing tag with a blank before '>' is
// error 809, not a match.
const FatalStepCase fatal_step_cases[] = {
    {"ExpectTagStartAtText",
     "  x<",
     {},
     expecting_tag_start("Field"),
     "\n*** Error 808: illegal character in XML input: decimal code = (120)\n"},
    {"ExpectTagStartAtAWideUnit",
     "  \u00e9<",
     {},
     expecting_tag_start("Field"),
     "*** Error 808: illegal character in XML input: decimal code = (0)\n"},
    {"ExpectTagStartAtTheEnd",
     "   ",
     {},
     expecting_tag_start("Field"),
     "\n*** Error 804: unexpected EOF while searching for tag Field\n"},
    {"ExpectTagStartPastTheEnd", "", {"(none)"}, expecting_tag_start("Field"), eof807},
    {"NextChildAtAForeignClosingTag",
     "</Other>",
     {},
     next_child_of("Field"),
     "\n*** Error 805: unexpected closing tag </Other>\n" + blanks15 +
         "while processing XML element <Field>\n"},
    {"NextChildAtTheEndAfterAStartTag",
     "<Name>  ",
     {},
     next_child_of("Field"),
     "\n*** Error 804: unexpected EOF while searching for tag Field\n"},
    {"NextIsTagStartAtTheEnd",
     "",
     {},
     [](XmlInputStream& s) { return next_is_tag_start(s); },
     "\n" + eof807},
    {"ExpectClosingTagWithABlank",
     "</Name >",
     {},
     expecting_closing_tag("Name"),
     "\n*** Error 809: unexpected closing tag </Name >\n" + blanks15 +
         "while processing XML element <Name>\n"},
    {"ExpectClosingTagAtAStartTag",
     "<Name>",
     {},
     expecting_closing_tag("Name"),
     "\n*** Error 803: bad tag or unexpected EOF while searching for closing tag </Name>\n"},
    {"ExpectClosingTagAtAnEmptyElementTag",
     "<Name/>",
     {},
     expecting_closing_tag("Name"),
     "*** Error 803: bad tag or unexpected EOF while searching for closing tag </Name>\n"},
    {"ExpectClosingTagAtTheEnd",
     "abc",
     {},
     expecting_closing_tag("Name"),
     "\n*** Error 804: unexpected EOF while searching for tag </Name>\n"},
    {"NextOpenTagAtTheEnd", "<Field></Field>", {}, two_open_tags_in("FieldCatalog"), closing803},
    {"SeekNamedTagAtTheEnd", "", {}, seeking_any_tag_in("FieldCatalog"), closing803},
    {"SkipToAStartTagAtTheEnd",
     "<a></File>",
     {},
     skipping_to("File", OPEN_TAG),
     "\n*** Error 804: unexpected EOF while searching for tag <File>\n"},
    {"SkipToAClosingTagAtTheEnd",
     "<Field><Field></Field>",
     {"<Field>"},
     skipping_to("Field", CLOSE_TAG),
     "\n*** Error 804: unexpected EOF while searching for tag </Field>\n"},
    {"FindChildTagAtTheEnd",
     "<Meta>",
     {},
     finding_child("File", "Name"),
     "\n*** Error 804: unexpected EOF while searching for tag <Name>\n"},
};

class FatalStepDeathTest : public ::testing::TestWithParam<FatalStepCase> {};

// Ends the run with the numbered error.
TEST_P(FatalStepDeathTest, EndsTheRun) {
    const FatalStepCase& c = GetParam();
    ScannerFixture fixture;
    XmlInputStream& stream = fixture.open(c.input);
    for (const std::string& tag : c.before)
        ASSERT_EQ(next_tag_as_written(stream), tag);
    // The step runs in a child process; the leading tags were read in this process before it.
    EXPECT_EXIT(c.step(stream), ::testing::ExitedWithCode(1), literal_pattern(c.message));
}

INSTANTIATE_TEST_SUITE_P(Steps, FatalStepDeathTest, ::testing::ValuesIn(fatal_step_cases),
                         CaseName());

// `seek_named_tag` with a list of names or without one, and the element that stops it.
struct SeekCase {
    // `index_before` seeds the index, so a row can show whether the call writes it.
    const char* name;
    std::string input;
    std::vector<std::string> names; ///< empty: any start tag
    const char* stop;
    int index_before;
    bool stopped;
    int index;
    std::string found;
    std::string next; ///< the tag after, as written; "" where the case does not look
};

// Without a list, a closing tag and the empty "<Field/>" are passed over, `found` keeps the
// attributes, and the index stays at 42. At the stop's closing tag the call gives true, puts the
// stop's name in `found`, and consumes the tag. A passed-over inner element named like the stop
// does not end the seek.
const SeekCase seek_cases[] = {
    {"FindsAListedStartTagPassingOverOthers",
     "<Comment>x</Comment><Name/><ID>7</ID>",
     {"Name", "ID"},
     "Field",
     -1,
     false,
     1,
     "ID",
     ""},
    {"WithoutAListTakesAnyStartTagAndKeepsTheIndex",
     "</Other><Field/><Field id='1'>",
     {},
     "FieldCatalog",
     42,
     false,
     42,
     "Field id='1'",
     ""},
    {"StopsAtTheStopElementsClosingTag",
     "<x>1</x></FieldCatalog><Name>",
     {"Name"},
     "FieldCatalog",
     42,
     true,
     42,
     "FieldCatalog",
     "<Name>"},
    {"APassedOverElementNamedLikeTheStopGoesOn",
     "<Script><Script></Script><Name>Inner</Name></Script>",
     {"Name", "ID"},
     "Script",
     -1,
     false,
     0,
     "Name",
     ""},
};

class SeekNamedTag : public ::testing::TestWithParam<SeekCase> {};

// Finds the first start tag sought or stops.
TEST_P(SeekNamedTag, Seeks) {
    const SeekCase& c = GetParam();
    ScannerFixture fixture;
    XmlInputStream& stream = fixture.open(c.input);
    int index = c.index_before;
    std::string found;
    // An empty list is passed as a null pointer with the flag false; the count comes from the
    // vector's size.
    EXPECT_EQ(seek_named_tag(stream, c.names.empty() ? nullptr : c.names.data(), !c.names.empty(),
                             static_cast<int>(c.names.size()), c.stop, index, found),
              c.stopped);
    EXPECT_EQ(index, c.index);
    EXPECT_EQ(found, c.found);
    if (!c.next.empty()) {
        EXPECT_EQ(next_tag_as_written(stream), c.next);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeks, SeekNamedTag, ::testing::ValuesIn(seek_cases), CaseName());

struct FileNameCase {
    // One report head with the result, the name and the ampersand flag expected.
    const char* name;
    const char* report;
    bool ok;
    const char* file_name;
    bool has_amp;
};

// Only a bare "<File>" start tag followed by a "<Name>" element with text succeeds. An entity is
// kept as written and sets the flag, and a wide unit becomes a decimal reference. A name cut short
// by the end gives false but keeps the text read so far.
const FileNameCase file_name_cases[] = {
    {"WholeReportHead",
     "<?xml version=\"1.0\"?>\r\n<FMPReport>\r\n<File>\r\n<Meta><Name>Invoices</Name>", true,
     "Invoices", false},
    {"Entity", "<File><Name>A &amp; B</Name>", true, "A &amp; B", true},
    {"WideUnit", "<File><Name>Caf\u00e9</Name>", true, "Caf&#233;", false},
    {"EmptyName", "<File><Name></Name>", true, "", false},
    {"ClosingFileTagFirst", "</File><File><Name>x</Name>", false, "", false},
    {"EmptyFileElementFirst", "<File/><File><Name>x</Name>", false, "", false},
    {"FileTagWithAttributes", "<File name='x'><Name>x</Name>", false, "", false},
    {"EmptyNameElementFirst", "<File><Name/><Name>x</Name>", false, "", false},
    {"NameCutByTheEnd", "<File><Name>Invo", false, "Invo", false},
    {"NoInput", "", false, "", false},
};

class ReadFmpFileName : public ::testing::TestWithParam<FileNameCase> {};

// Reads the first name after the file start tag.
TEST_P(ReadFmpFileName, Reads) {
    const FileNameCase& c = GetParam();
    ScannerFixture fixture;
    XmlInputStream& stream = fixture.open(c.report);
    // Seeded with "old" and the opposite of the expected flag, so each case proves both outputs
    // are written.
    std::string name = "old";
    bool has_amp = !c.has_amp;
    EXPECT_EQ(read_fmp_file_name(stream, name, has_amp), c.ok);
    EXPECT_EQ(name, c.file_name);
    EXPECT_EQ(has_amp, c.has_amp);
}

INSTANTIATE_TEST_SUITE_P(Reports, ReadFmpFileName, ::testing::ValuesIn(file_name_cases),
                         CaseName());

// Error 806 is not fatal: it is printed, the call gives false, and the text read before the tag
// stays in `name`.
TEST(ReadFmpFileNameValue, AnUnexpectedTagIsReportedAndGivesFalse) {
    ScannerFixture fixture;
    XmlInputStream& stream = fixture.open("<File><Name>In<b>v</Name>");
    std::string name;
    bool has_amp = true;
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(read_fmp_file_name(stream, name, has_amp));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "\n*** Error 806: unexpected XML tag <b> while processing XML value <Name>\n\n");
    EXPECT_EQ(name, "In");
}

} // namespace
} // namespace qv::test

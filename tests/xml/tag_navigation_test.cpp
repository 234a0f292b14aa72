#include "tests/xml/scanner_fixture.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

const std::string blanks15(15, ' ');

TEST(ExpectTagStart, PassesOverWhitespaceAndLeavesTheTagUnread) {
    ScannerFixture fixture;
    XmlInputStream& stream = fixture.open(" \r\n\t<Chunk>");
    expect_tag_start(stream, "Calculation");
    EXPECT_EQ(next_tag_as_written(stream), "<Chunk>");
}

TEST(ExpectTagStartDeathTest, ReportsWhatStandsWhereATagShouldBegin) {
    ScannerFixture fixture;
    XmlInputStream& text = fixture.open("  x<");
    EXPECT_EXIT(
        expect_tag_start(text, "Field"), ::testing::ExitedWithCode(1),
        literal_pattern("\n*** Error 808: illegal character in XML input: decimal code = (120)\n"));
    XmlInputStream& wide = fixture.open("  \u00e9<");
    EXPECT_EXIT(
        expect_tag_start(wide, "Field"), ::testing::ExitedWithCode(1),
        literal_pattern("*** Error 808: illegal character in XML input: decimal code = (0)\n"));
    XmlInputStream& ends = fixture.open("   ");
    EXPECT_EXIT(expect_tag_start(ends, "Field"), ::testing::ExitedWithCode(1),
                literal_pattern("\n*** Error 804: unexpected EOF while searching for tag Field\n"));
    XmlInputStream& ended = fixture.open("");
    EXPECT_FALSE(read_tag(ended, *std::make_unique<TagKind>(), *std::make_unique<std::string>()));
    EXPECT_EXIT(expect_tag_start(ended, "Field"), ::testing::ExitedWithCode(1),
                literal_pattern("*** Error 807: unexpected EOF in XML file\n"));
}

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

TEST(NextChild, GivesANestedElement) {
    ScannerFixture fixture;
    XmlInputStream& stream = fixture.open("<Calc>\n<Chunk>");
    std::string tag;
    std::string ws;
    ASSERT_TRUE(next_child(stream, "Field", tag, ws));
    EXPECT_EQ(tag, "Calc");
    EXPECT_TRUE(next_is_tag_start(stream));
}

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

TEST(NextChild, AnEmptyElementEndsTheBasicWalkButIsAChildForTheWalkers) {
    ScannerFixture fixture;
    XmlInputStream& plain = fixture.open("<Other/></Field>");
    std::string tag = "x";
    std::string ws = "ws";
    EXPECT_FALSE(next_child(plain, "Field", tag, ws));
    EXPECT_EQ(tag, "x");
    EXPECT_EQ(ws, "ws");
    EXPECT_EQ(next_tag_as_written(plain), "</Field>");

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
    skip_to_tag(walker, "Name", CLOSE_TAG);
    EXPECT_FALSE(next_child(walker, "Field", tag, ws, empty_element));
    EXPECT_FALSE(empty_element);
    EXPECT_EQ(tag, "Field");
}

TEST(NextChild, TheEndOfTheInputEndsTheWalkQuietly) {
    ScannerFixture fixture;
    XmlInputStream& stream = fixture.open("text only");
    std::string tag = "x";
    std::string ws;
    EXPECT_FALSE(next_child(stream, "Field", tag, ws));
    EXPECT_EQ(tag, "x");
}

TEST(NextChildDeathTest, ReportsAForeignClosingTagAndAnEndAfterAStartTag) {
    ScannerFixture fixture;
    std::string tag;
    std::string ws;
    XmlInputStream& foreign = fixture.open("</Other>");
    EXPECT_EXIT(next_child(foreign, "Field", tag, ws), ::testing::ExitedWithCode(1),
                literal_pattern("\n*** Error 805: unexpected closing tag </Other>\n" + blanks15 +
                                "while processing XML element <Field>\n"));
    XmlInputStream& cut = fixture.open("<Name>  ");
    EXPECT_EXIT(next_child(cut, "Field", tag, ws), ::testing::ExitedWithCode(1),
                literal_pattern("\n*** Error 804: unexpected EOF while searching for tag Field\n"));
}

TEST(NextIsTagStartDeathTest, TheEndOfTheInputIsFatal807) {
    ScannerFixture fixture;
    XmlInputStream& stream = fixture.open("");
    EXPECT_EXIT(next_is_tag_start(stream), ::testing::ExitedWithCode(1),
                literal_pattern("\n*** Error 807: unexpected EOF in XML file\n"));
}

TEST(ExpectClosingTag, ConsumesTheClosingTag) {
    ScannerFixture fixture;
    XmlInputStream& stream = fixture.open("  </Name><Next>");
    expect_closing_tag(stream, "Name");
    EXPECT_EQ(next_tag_as_written(stream), "<Next>");
}

TEST(ExpectClosingTagDeathTest, ReportsEachWrongTag) {
    ScannerFixture fixture;
    XmlInputStream& other = fixture.open("</Name >");
    EXPECT_EXIT(expect_closing_tag(other, "Name"), ::testing::ExitedWithCode(1),
                literal_pattern("\n*** Error 809: unexpected closing tag </Name >\n" + blanks15 +
                                "while processing XML element <Name>\n"));
    XmlInputStream& open = fixture.open("<Name>");
    EXPECT_EXIT(expect_closing_tag(open, "Name"), ::testing::ExitedWithCode(1),
                literal_pattern("\n*** Error 803: bad tag or unexpected EOF while searching for "
                                "closing tag </Name>\n"));
    XmlInputStream& empty = fixture.open("<Name/>");
    EXPECT_EXIT(expect_closing_tag(empty, "Name"), ::testing::ExitedWithCode(1),
                literal_pattern("*** Error 803: bad tag or unexpected EOF while searching for "
                                "closing tag </Name>\n"));
    XmlInputStream& ends = fixture.open("abc");
    EXPECT_EXIT(
        expect_closing_tag(ends, "Name"), ::testing::ExitedWithCode(1),
        literal_pattern("\n*** Error 804: unexpected EOF while searching for tag </Name>\n"));
}

TEST(SeekNamedTag, FindsAListedStartTagPassingOverOthers) {
    ScannerFixture fixture;
    XmlInputStream& stream = fixture.open("<Comment>x</Comment><Name/><ID>7</ID>");
    const std::string names[] = {"Name", "ID"};
    int index = -1;
    std::string found;
    EXPECT_FALSE(seek_named_tag(stream, names, true, 2, "Field", index, found));
    EXPECT_EQ(index, 1);
    EXPECT_EQ(found, "ID");
}

TEST(SeekNamedTag, WithoutAListTakesAnyStartTagAndLeavesTheIndex) {
    ScannerFixture fixture;
    XmlInputStream& stream = fixture.open("</Other><Field/><Field id='1'>");
    int index = 42;
    std::string found;
    EXPECT_FALSE(seek_named_tag(stream, nullptr, false, 0, "FieldCatalog", index, found));
    EXPECT_EQ(found, "Field id='1'");
    EXPECT_EQ(index, 42);
}

TEST(SeekNamedTag, StopsAtTheStopElementsClosingTag) {
    ScannerFixture fixture;
    XmlInputStream& stream = fixture.open("<x>1</x></FieldCatalog><Name>");
    const std::string names[] = {"Name"};
    int index = 42;
    std::string found;
    EXPECT_TRUE(seek_named_tag(stream, names, true, 1, "FieldCatalog", index, found));
    EXPECT_EQ(found, "FieldCatalog");
    EXPECT_EQ(index, 42);
    EXPECT_EQ(next_tag_as_written(stream), "<Name>");
}

TEST(SeekNamedTag, APassedOverElementNamedLikeTheStopDoesNotEndTheSearch) {
    ScannerFixture fixture;
    XmlInputStream& stream = fixture.open("<Script><Script></Script><Name>Inner</Name></Script>");
    const std::string names[] = {"Name", "ID"};
    int index = -1;
    std::string found;
    EXPECT_FALSE(seek_named_tag(stream, names, true, 2, "Script", index, found));
    EXPECT_EQ(index, 0);
}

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

TEST(SeekNamedTagDeathTest, TheEndOfTheInputIsFatal803) {
    ScannerFixture fixture;
    XmlInputStream& stream = fixture.open("<Field></Field>");
    std::string found;
    const std::string expected = "\n*** Error 803: bad tag or unexpected EOF while searching for "
                                 "closing tag </FieldCatalog>\n";
    EXPECT_EXIT(next_open_tag(stream, "FieldCatalog", found) &&
                    next_open_tag(stream, "FieldCatalog", found),
                ::testing::ExitedWithCode(1), literal_pattern(expected));
    XmlInputStream& ended = fixture.open("");
    int index = 0;
    EXPECT_EXIT(seek_named_tag(ended, nullptr, false, 0, "FieldCatalog", index, found),
                ::testing::ExitedWithCode(1), literal_pattern(expected));
}

TEST(SkipToTag, CountsNestedElementsOfTheSameName) {
    ScannerFixture fixture;
    // The walker has read the outer start tag and skips the element's body.
    XmlInputStream& stream = fixture.open("<Step>a<Step>b<Step/></Step>c</Step><Next>");
    ASSERT_EQ(next_tag_as_written(stream), "<Step>");
    skip_to_tag(stream, "Step", CLOSE_TAG);
    EXPECT_EQ(next_tag_as_written(stream), "<Next>");
}

TEST(SkipToTag, FindsAStartOrEmptyElementTagByName) {
    ScannerFixture fixture;
    XmlInputStream& stream = fixture.open("<?xml?><FMPReport><File a='1'><File><Name/><x/>");
    skip_to_tag(stream, "File", OPEN_TAG);
    EXPECT_EQ(next_tag_as_written(stream), "<Name/>");
    XmlInputStream& empty = fixture.open("<x><x></x><x/><y>");
    skip_to_tag(empty, "x", EMPTY_TAG);
    EXPECT_EQ(next_tag_as_written(empty), "<y>");
}

TEST(SkipToTagDeathTest, TheEndOfTheInputIsFatal804WithTheSoughtTag) {
    ScannerFixture fixture;
    XmlInputStream& open = fixture.open("<a></File>");
    EXPECT_EXIT(
        skip_to_tag(open, "File", OPEN_TAG), ::testing::ExitedWithCode(1),
        literal_pattern("\n*** Error 804: unexpected EOF while searching for tag <File>\n"));
    XmlInputStream& close = fixture.open("<Field><Field></Field>");
    ASSERT_EQ(next_tag_as_written(close), "<Field>");
    EXPECT_EXIT(
        skip_to_tag(close, "Field", CLOSE_TAG), ::testing::ExitedWithCode(1),
        literal_pattern("\n*** Error 804: unexpected EOF while searching for tag </Field>\n"));
}

TEST(FindChildTag, FindsTheTagOrStopsAtTheParentsEnd) {
    ScannerFixture fixture;
    XmlInputStream& found = fixture.open("<Meta><Name>x");
    EXPECT_TRUE(find_child_tag(found, "File", "Name", OPEN_TAG));
    XmlInputStream& ended = fixture.open("<Meta></Meta></File><Name>");
    EXPECT_FALSE(find_child_tag(ended, "File", "Name", OPEN_TAG));
    EXPECT_EQ(next_tag_as_written(ended), "<Name>");
    XmlInputStream& nested = fixture.open("<Layout></Layout><Name>");
    EXPECT_TRUE(find_child_tag(nested, "Layout", "Name", OPEN_TAG));
    XmlInputStream& outer = fixture.open("<Layout></Layout></Layout><Name>");
    EXPECT_FALSE(find_child_tag(outer, "Layout", "Name", OPEN_TAG));
}

TEST(FindChildTagDeathTest, TheEndOfTheInputIsFatal804) {
    ScannerFixture fixture;
    XmlInputStream& stream = fixture.open("<Meta>");
    EXPECT_EXIT(
        find_child_tag(stream, "File", "Name", OPEN_TAG), ::testing::ExitedWithCode(1),
        literal_pattern("\n*** Error 804: unexpected EOF while searching for tag <Name>\n"));
}

struct FileNameCase {
    const char* report;
    bool ok;
    const char* name;
    bool has_amp;
};

class ReadFmpFileName : public ::testing::TestWithParam<FileNameCase> {};

TEST_P(ReadFmpFileName, ReadsTheFirstNameAfterTheFileStartTag) {
    const FileNameCase& c = GetParam();
    ScannerFixture fixture;
    XmlInputStream& stream = fixture.open(c.report);
    std::string name = "old";
    bool has_amp = !c.has_amp;
    EXPECT_EQ(read_fmp_file_name(stream, name, has_amp), c.ok);
    EXPECT_EQ(name, c.name);
    EXPECT_EQ(has_amp, c.has_amp);
}

INSTANTIATE_TEST_SUITE_P(
    Reports, ReadFmpFileName,
    ::testing::Values(
        FileNameCase{
            "<?xml version=\"1.0\"?>\r\n<FMPReport>\r\n<File>\r\n<Meta><Name>Invoices</Name>", true,
            "Invoices", false},
        FileNameCase{"<File><Name>A &amp; B</Name>", true, "A &amp; B", true},
        FileNameCase{"<File><Name>Caf\u00e9</Name>", true, "Caf&#233;", false},
        FileNameCase{"<File><Name></Name>", true, "", false},
        FileNameCase{"</File><File><Name>x</Name>", false, "", false},
        FileNameCase{"<File/><File><Name>x</Name>", false, "", false},
        FileNameCase{"<File name='x'><Name>x</Name>", false, "", false},
        FileNameCase{"<File><Name/><Name>x</Name>", false, "", false},
        FileNameCase{"<File><Name>Invo", false, "Invo", false},
        FileNameCase{"", false, "", false}));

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

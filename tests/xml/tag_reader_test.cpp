/*
 * Tests the XML readers that split a report into tags, values, text and blanks, and the in-place
 * takers that pull a whole tag or leaf text straight from the buffered slice. Each test opens
 * input through a ScannerFixture, either as text with fixture.open or as raw UTF-16 bytes with
 * open_bytes, and calls the readers in document order, because every call consumes units the next
 * call would otherwise see. Units above ASCII come back as numeric character references after a
 * fixed remap, and new references are entered in the shared set encodings_used. Tests that count
 * that set's nodes therefore reset the program sets or measure from a count taken first. Slice
 * tests change a global with set_xml_input_slice_bytes and set it back to 0 when they finish.
 */
#include "containers/string_set.h"
#include "diagnostics/reading_task.h"
#include "diagnostics/reporter.h"
#include "settings/program_sets.h"
#include "tests/support/case_names.h"
#include "tests/xml/scanner_fixture.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qv::test {
namespace {

// One row of the parameterized read_tag test: the input, whether read_tag should return true, and
// the kind and name it should leave in its out-parameters.
struct TagCase {
    const char* name;
    std::string input;
    bool ok;
    // NO_TAG in every failing row, which shows read_tag resets the kind even when it finds no tag.
    TagKind kind;
    std::string tag_name;
    bool big_endian = false; ///< the input written as UTF-16BE with its byte-order mark
};

/// The UTF-16BE bytes of an ASCII text, with the byte-order mark FE FF first.
std::string big_endian_bytes(const std::string& ascii) {
    // For "<a>" this gives FE FF 00 3C 00 61 00 3E: each ASCII byte gets a zero byte before it,
    // which is its 16-bit unit in big-endian order.
    std::string bytes = "\xFE\xFF";
    for (char ch : ascii)
        bytes += std::string("\0", 1) + ch;
    return bytes;
}

// Fixture for the rows of tag_cases; it adds nothing to TestWithParam.
class ReadTag : public ::testing::TestWithParam<TagCase> {};

// Reads kind and name as written.
TEST_P(ReadTag, Reads) {
    const TagCase& c = GetParam();
    ScannerFixture fixture;
    // Rows flagged big_endian are fed as raw bytes with the FE FF mark; the only such row expects
    // false, NO_TAG and an empty name.
    XmlInputStream& stream =
        c.big_endian ? fixture.open_bytes(big_endian_bytes(c.input)) : fixture.open(c.input);
    // The out-parameters start at OPEN_TAG and "old", so the failing rows show read_tag overwrites
    // both even when it returns false.
    TagKind kind = OPEN_TAG;
    std::string name = "old";
    EXPECT_EQ(read_tag(stream, kind, name), c.ok);
    EXPECT_EQ(kind, c.kind);
    EXPECT_EQ(name, c.tag_name);
}

// Reports are read through a buffer of 512 KiB (262,144 units): a tag cut by the buffer's end
// reads as one that is not.
TEST(ReadTag, TagsAcrossTheReadBuffersEndReadAsAnyOther) {
    // 1 << 18 = 262,144 units, which at two bytes per unit is the 512 KiB buffer named above.
    constexpr std::size_t units_per_buffer = 1 << 18;
    // With 262,144 − before blanks first, the buffer ends after unit number before of the tags, so
    // across the loop the cut falls after each of the first 12 units of "<Name>x</Name>".
    for (std::size_t before = 1; before <= 12; ++before) {
        ScannerFixture fixture;
        // The é in the literal is UTF-8 text; the expected name shows it comes back as the
        // reference &#233;.
        XmlInputStream& stream = fixture.open(std::string(units_per_buffer - before, ' ') +
                                              "<Name>x</Name><a/></b/><Caf\u00e9>");
        const std::vector<std::pair<TagKind, std::string>> expected = {{OPEN_TAG, "Name"},
                                                                       {CLOSE_TAG, "Name"},
                                                                       {EMPTY_TAG, "a"},
                                                                       {EMPTY_TAG, "b"},
                                                                       {OPEN_TAG, "Caf&#233;"}};
        // All five tags are read one after another from the same stream; the text "x" between the
        // first two is passed over by read_tag.
        for (const auto& [kind, name] : expected) {
            TagKind read_kind = NO_TAG;
            std::string read_name;
            // Streaming before into the failure message names the padding that caused it.
            EXPECT_TRUE(read_tag(stream, read_kind, read_name)) << before;
            EXPECT_EQ(read_kind, kind) << before;
            EXPECT_EQ(read_name, name) << before;
        }
    }
}

// The rows show the name is taken as written up to the first '>': blanks, attributes, a '<' and a
// comment's text up to its first '>' are kept, and no XML syntax is checked. Failing rows show
// that when the input ends inside a tag, read_tag returns NO_TAG with the name holding what was
// read so far.
const TagCase tag_cases[] = {
    {"Open", "<Name>", true, OPEN_TAG, "Name"},
    {"Close", "</Name>", true, CLOSE_TAG, "Name"},
    {"Empty", "<Name/>", true, EMPTY_TAG, "Name"},
    {"CloseAndEmpty", "</Name/>", true, EMPTY_TAG, "Name"},
    {"BlankBeforeTheEnd", "<Name >", true, OPEN_TAG, "Name "},
    {"Attributes", "<File name=\"Inv oices\" id='3'>", true, OPEN_TAG,
     "File name=\"Inv oices\" id='3'"},
    {"Declaration", "<?xml version=\"1.0\"?>", true, OPEN_TAG, "?xml version=\"1.0\"?"},
    {"CommentEndsAtItsFirstGreater", "<!-- a > b -->", true, OPEN_TAG, "!-- a "},
    {"SlashInside", "<a/b>", true, OPEN_TAG, "a/b"},
    {"TwoSlashes", "<a//>", true, OPEN_TAG, "a//"},
    {"GreaterFirst", "<>x>", true, OPEN_TAG, ">x"},
    {"BlankFirst", "< x>", true, OPEN_TAG, " x"},
    {"LessInside", "<a<b>", true, OPEN_TAG, "a<b"},
    {"TextBefore", "text \u00e9 before<X>", true, OPEN_TAG, "X"},
    {"WideUnitInName", "<Caf\u00e9>", true, OPEN_TAG, "Caf&#233;"},
    {"WideUnitAfterSlash", "<a/\u00e9>", true, OPEN_TAG, "a/&#233;"},
    {"SurrogatePairInName", "<a\U0001F600/\U0001F600>", true, OPEN_TAG, "a&#128512;/&#128512;"},
    {"NulUnitInName", std::string("<a\0b>", 5), true, OPEN_TAG, std::string("a\0b", 3)},
    {"NoInput", "", false, NO_TAG, ""},
    {"NoTag", "no tag at all", false, NO_TAG, ""},
    {"LessAtTheEnd", "<", false, NO_TAG, ""},
    {"ClosingStartAtTheEnd", "</", false, NO_TAG, ""},
    {"NameCutByTheEnd", "<Name", false, NO_TAG, "Name"},
    {"SlashCutByTheEnd", "<a/", false, NO_TAG, "a"},
    {"BigEndianText", "<a>x</a>", false, NO_TAG, "", true},
};

// CaseName() is passed as the name generator, so each instance is named by it rather than by its
// index.
INSTANTIATE_TEST_SUITE_P(Tags, ReadTag, ::testing::ValuesIn(tag_cases), CaseName());

// read_tag_view hands back a string_view. For a name that needs no rewriting, the view points into
// the stream's buffer and scratch keeps its old text. A name with a wide unit must be rewritten as
// references, so it is built in scratch, and the view then equals scratch's text.
TEST(ReadTagView, APlainNameIsAViewIntoTheBufferAndAnyOtherIsWrittenToTheScratch) {
    ScannerFixture fixture;
    XmlInputStream& stream = fixture.open("<Name>x</Name><Caf\u00e9/>");
    struct Expected {
        TagKind kind;
        const char* name;
        const char* scratch; // unchanged ("old") while the name is a view into the buffer
    };
    const Expected tags[] = {{OPEN_TAG, "Name", "old"},
                             {CLOSE_TAG, "Name", "old"},
                             {EMPTY_TAG, "Caf&#233;", "Caf&#233;"}};
    TagKind kind = NO_TAG;
    std::string_view name;
    std::string scratch = "old";
    for (const Expected& tag : tags) {
        ASSERT_TRUE(read_tag_view(stream, kind, name, scratch)) << tag.name;
        EXPECT_EQ(kind, tag.kind);
        EXPECT_EQ(name, tag.name);
        EXPECT_EQ(scratch, tag.scratch);
    }
    // After the last tag, the view call fails as read_tag does: NO_TAG and an empty view.
    EXPECT_FALSE(read_tag_view(stream, kind, name, scratch));
    EXPECT_EQ(kind, NO_TAG);
    EXPECT_TRUE(name.empty());
}

// Names are built from 'A', 'B' and so on, so no two places hold the same byte. Lengths 0 to 20
// cover names shorter than, equal to and longer than a word-sized block.
TEST(SameTagName, ComparesWholeNamesOfEveryLength) {
    // Every length up to past the word-sized compares, with one byte changed at each place.
    for (std::size_t length = 0; length <= 20; ++length) {
        std::string name;
        for (std::size_t i = 0; i < length; ++i)
            name += static_cast<char>('A' + i);
        const std::string same = name;
        // At length 0, two empty names must still compare equal.
        EXPECT_TRUE(same_tag_name(name, same)) << length;
        // A name longer by one byte must not match, so a compare that stopped at the shorter
        // length would fail here.
        EXPECT_FALSE(same_tag_name(name, name + "V")) << length;
        for (std::size_t at = 0; at < length; ++at) {
            std::string other = name;
            // The built names hold only 'A' to 'T' ('A' + 19), so 'z' always differs from the byte
            // it replaces.
            other[at] = 'z';
            EXPECT_FALSE(same_tag_name(name, other)) << length << " " << at;
        }
    }
}

// The "\r\n" and blanks between tags are text that read_tag passes over. The last call finds no
// '<', returns false with NO_TAG and leaves the stream at its end.
TEST(ReadTag, ReadsTagsInOrderAndStopsAtTheEnd) {
    ScannerFixture fixture;
    XmlInputStream& stream = fixture.open("<a>\r\n  <b/>x</a>");
    TagKind kind = NO_TAG;
    std::string name;
    ASSERT_TRUE(read_tag(stream, kind, name));
    EXPECT_EQ(kind, OPEN_TAG);
    ASSERT_TRUE(read_tag(stream, kind, name));
    EXPECT_EQ(kind, EMPTY_TAG);
    EXPECT_EQ(name, "b");
    ASSERT_TRUE(read_tag(stream, kind, name));
    EXPECT_EQ(kind, CLOSE_TAG);
    EXPECT_EQ(name, "a");
    EXPECT_FALSE(read_tag(stream, kind, name));
    EXPECT_EQ(kind, NO_TAG);
    EXPECT_TRUE(stream.eof());
}

// The text of "<v>" + units + "</v>" as read_value returns it.
std::string value_of_units(std::vector<std::uint16_t> units, bool* has_wide = nullptr) {
    ScannerFixture fixture;
    XmlInputStream& stream =
        fixture.open_bytes(utf16le("<v>") + utf16_units(units) + utf16le("</v>"));
    TagKind kind = NO_TAG;
    std::string name;
    EXPECT_TRUE(read_tag(stream, kind, name));
    std::string value;
    // amp starts true, so the check after read_value shows it was cleared; none of these inputs
    // holds '&'.
    bool amp = true;
    bool wide = false;
    EXPECT_TRUE(read_value(stream, "v", value, amp, wide));
    EXPECT_FALSE(amp);
    // has_wide is optional; callers that pass nullptr get only the value.
    if (has_wide)
        *has_wide = wide;
    return value;
}

// One unit and the reference that both read_value and wide_char_ref should give for it.
struct WideCase {
    const char* name;
    std::uint16_t unit;
    const char* reference;
};

// The sixteen units of the fixed remap, then units it leaves as they are.
const WideCase wide_cases[] = {
    {"BrokenBar", 0x00A6, "&#8776;"},       {"SoftHyphen", 0x00AD, "&#916;"},
    {"SuperscriptTwo", 0x00B2, "&#9674;"},  {"SuperscriptThree", 0x00B3, "&#8260;"},
    {"SuperscriptOne", 0x00B9, "&#64257;"}, {"OneQuarter", 0x00BC, "&#64258;"},
    {"ThreeQuarters", 0x00BE, "&#185;"},    {"CapitalEth", 0x00D0, "&#728;"},
    {"Multiplication", 0x00D7, "&#729;"},   {"CapitalYAcute", 0x00DD, "&#730;"},
    {"CapitalThorn", 0x00DE, "&#8243;"},    {"SmallEth", 0x00F0, "&#8706;"},
    {"SmallYAcute", 0x00FD, "&#731;"},      {"SmallThorn", 0x00FE, "&#711;"},
    {"CapitalSCaron", 0x0160, "&#8804;"},   {"SmallSCaron", 0x0161, "&#8747;"},
    {"Unmapped0080", 0x0080, "&#128;"},     {"UnmappedNoBreakSpace", 0x00A0, "&#160;"},
    {"UnmappedEAcute", 0x00E9, "&#233;"},   {"UnmappedOneHalf", 0x00BD, "&#189;"},
    {"UnmappedTCedilla", 0x0162, "&#354;"}, {"UnmappedByteOrderMark", 0xFEFF, "&#65279;"},
    {"UnmappedFFFE", 0xFFFE, "&#65534;"},
};

// Fixture for the rows of wide_cases; it adds nothing to TestWithParam.
class WideUnits : public ::testing::TestWithParam<WideCase> {};

// Wide units become numeric references after the fixed remap.
TEST_P(WideUnits, Remap) {
    bool has_wide = false;
    // Placing the unit between 'a' and 'b' checks the reference is spliced in with nothing lost on
    // either side; has_wide must come back true for every row, remapped or not.
    EXPECT_EQ(value_of_units({'a', GetParam().unit, 'b'}, &has_wide),
              std::string("a") + GetParam().reference + "b");
    EXPECT_TRUE(has_wide);
    // wide_char_ref on the unit alone must give the same text, so read_value and wide_char_ref
    // agree for each unit.
    EXPECT_EQ(wide_char_ref(GetParam().unit), GetParam().reference);
}

INSTANTIATE_TEST_SUITE_P(Units, WideUnits, ::testing::ValuesIn(wide_cases), CaseName());

// One surrogate row: a label for failure messages, the units placed between <v> and </v>, and the
// value expected.
struct SurrogateCase {
    const char* label;
    std::vector<std::uint16_t> units;
    const char* value;
};

// A high unit (D800–DBFF) then a low one (DC00–DFFF) make one code point. For D83D DE00 that is
// 0x10000 + (0x3D << 10) + 0x200 = 128,512, written &#128512;, and DBFF DFFF gives 1,114,111. A
// half without its partner becomes &#65533;, and the unit after it is read afresh, so in "high,
// high, low" only the second high pairs.
TEST(Surrogates, APairIsOneCharacterAndALoneHalfIsReplaced) {
    const SurrogateCase cases[] = {
        {"pair", {0xD83D, 0xDE00}, "&#128512;"},
        {"pair at the top", {0xDBFF, 0xDFFF}, "&#1114111;"},
        {"lone high before text", {0xD83D, 'x'}, "&#65533;x"},
        {"lone high before the closing tag", {'x', 0xD83D}, "x&#65533;"},
        {"lone low", {0xDE00, 'y'}, "&#65533;y"},
        {"low before high", {0xDE00, 0xD83D}, "&#65533;&#65533;"},
        {"high, high, low", {0xD83D, 0xD83D, 0xDE00}, "&#65533;&#128512;"},
        {"high before a wide unit", {0xD800, 0x00E9}, "&#65533;&#233;"},
    };
    for (const SurrogateCase& c : cases)
        EXPECT_EQ(value_of_units(c.units), c.value) << c.label;
}

// The FEFF mark at the very start is skipped, so no &#65279; reference is made and node_count
// stays as it was. The WideUnits row shows a FEFF elsewhere does become a reference.
TEST(Input, ALeadingByteOrderMarkIsPassedOverWithoutAReference) {
    ScannerFixture fixture;
    XmlInputStream& stream = fixture.open_bytes(utf16le("<a>x</a>", {.bom = true}));
    const std::int32_t before = encodings_used.node_count;
    TagKind kind = NO_TAG;
    std::string name;
    ASSERT_TRUE(read_tag(stream, kind, name));
    EXPECT_EQ(kind, OPEN_TAG);
    EXPECT_EQ(name, "a");
    EXPECT_EQ(encodings_used.node_count, before);
}

// Only "xy" comes back, and read_text returns false because the input ends; the trailing byte is
// dropped rather than paired into a unit.
TEST(Input, TheLastByteOfAnOddLengthFileIsIgnored) {
    ScannerFixture fixture;
    // The odd byte is '<': paired it would start another tag.
    XmlInputStream& stream =
        fixture.open_bytes(utf16le("<a>xy", {.odd_trailing_byte = true, .trailing_byte = '<'}));
    TagKind kind = NO_TAG;
    std::string name;
    ASSERT_TRUE(read_tag(stream, kind, name));
    std::string text;
    bool amp = false;
    bool wide = false;
    EXPECT_FALSE(read_text(stream, text, amp, wide));
    EXPECT_EQ(text, "xy");
}

struct ValueCase {
    const char* name;
    std::string bytes; ///< the input, UTF-16LE; its first tag starts the element "Name" or "v"
    bool ok;           ///< what `read_value` gives
    std::string value;
    // Whether read_value reports an '&' in the value.
    bool amp;
    // Whether read_value reports a wide unit in the value.
    bool wide;
    std::string message; ///< what it writes on the error stream (one error counted) or ""
    std::string rest;    ///< the text left after the value, up to the next tag
    std::string next;    ///< the tag after that as written, or "(none)"
};

// Builds the exact error text read_value writes when a tag other than its own closing tag follows
// the value. The element named is always <Name>, because every row that expects a message opens
// with <Name>.
std::string unexpected_tag(const std::string& written) {
    return "\n*** Error 806: unexpected XML tag " + written +
           " while processing XML value <Name>\n\n";
}

// Values are kept as written: entities stay unexpanded and "\r\n" is not normalized. A FFFF unit
// ends the input, so "cd</v><w>" is never seen and read_value returns false with no message. A
// blank in "</Name >" makes it another tag, so only an exact "</Name>" ends a value.
const ValueCase value_cases[] = {
    {"EntityTextsAndLineEndsAsWritten", utf16le("<Name>a &amp; b\r\n c </Name><Next>"), true,
     "a &amp; b\r\n c ", true, false, "", "", "<Next>"},
    {"EndOfTheInputGivesFalseQuietly", utf16le("<Name>abc"), false, "abc", false, false, "", "",
     "(none)"},
    {"UnitFFFFEndsTheInputThere", utf16le("<v>ab") + utf16_units({0xFFFF}) + utf16le("cd</v><w>"),
     false, "ab", false, false, "", "", "(none)"},
    // Another tag after the value is reported and consumed.
    {"AnotherStartTag", utf16le("<Name>ab<Other>rest"), false, "ab", false, false,
     unexpected_tag("<Other>"), "rest", "(none)"},
    {"AnotherClosingTag", utf16le("<Name>ab</Other>rest"), false, "ab", false, false,
     unexpected_tag("</Other>"), "rest", "(none)"},
    {"AnEmptyElementTag", utf16le("<Name>ab<Other/>rest"), false, "ab", false, false,
     unexpected_tag("<Other/>"), "rest", "(none)"},
    {"OwnClosingTagWithABlank", utf16le("<Name>ab</Name >rest"), false, "ab", false, false,
     unexpected_tag("</Name >"), "rest", "(none)"},
};

// Fixture for the rows of value_cases; it adds nothing to TestWithParam.
class ReadValue : public ::testing::TestWithParam<ValueCase> {};

// Takes the text up to its closing tag.
TEST_P(ReadValue, Reads) {
    const ValueCase& c = GetParam();
    ScannerFixture fixture;
    XmlInputStream& stream = fixture.open_bytes(c.bytes);
    TagKind kind = NO_TAG;
    std::string name;
    ASSERT_TRUE(read_tag(stream, kind, name));
    // value, amp and wide start at values unlike those expected, so each must be written by
    // read_value.
    std::string value = "old";
    bool amp = !c.amp;
    bool wide = !c.wide;
    // error_count is global, so the expected count is measured from its value before the call.
    const int errors = error_count;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(read_value(stream, name, value, amp, wide), c.ok);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.message);
    EXPECT_EQ(error_count, errors + (c.message.empty() ? 0 : 1));
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(amp, c.amp);
    EXPECT_EQ(wide, c.wide);
    // The stream is at its end only when nothing is left after the value; rows with a message have
    // consumed the other tag, leaving just "rest".
    EXPECT_EQ(stream.eof(), c.rest.empty() && c.next == "(none)");
    std::string rest;
    // read_text returns true when it stops before a tag and false at the end of input, hence the
    // comparison with next.
    EXPECT_EQ(read_text(stream, rest, amp, wide), c.next != "(none)");
    EXPECT_EQ(rest, c.rest);
    EXPECT_EQ(next_tag_as_written(stream), c.next);
}

INSTANTIATE_TEST_SUITE_P(Values, ReadValue, ::testing::ValuesIn(value_cases), CaseName());

// On a stream that starts with '<', read_text returns true with empty text, clears amp and wide,
// and leaves the tag for read_tag. On empty input it returns false.
TEST(ReadText, StopsBeforeTheNextTagAndTellsTheEnd) {
    ScannerFixture fixture;
    XmlInputStream& stream = fixture.open("<Next>");
    std::string text = "old";
    bool amp = true;
    bool wide = true;
    EXPECT_TRUE(read_text(stream, text, amp, wide));
    EXPECT_EQ(text, "");
    EXPECT_FALSE(amp);
    EXPECT_FALSE(wide);
    TagKind kind = NO_TAG;
    std::string name;
    ASSERT_TRUE(read_tag(stream, kind, name));
    EXPECT_EQ(name, "Next");

    // The fixture is reopened on an empty input.
    XmlInputStream& empty = fixture.open("");
    EXPECT_FALSE(read_text(empty, text, amp, wide));
    EXPECT_EQ(text, "");
}

// read_space replaces ws with the run of all six ASCII blanks and stops at '<' without taking it.
TEST(Space, ReadSpaceReturnsTheSpaceAndLeavesTheNextUnit) {
    ScannerFixture fixture;
    XmlInputStream& stream = fixture.open(" \t\r\n\v\f<");
    std::string ws = "old";
    read_space(stream, ws);
    EXPECT_EQ(ws, " \t\r\n\v\f");
    bool is_ascii = false;
    char ch = 0;
    std::uint16_t wide = 1;
    // For an ASCII unit, peek_char sets is_ascii and ch and sets wide to 0. For a wide unit it
    // sets ch to 0 and wide to the unit, as the next test shows.
    ASSERT_TRUE(peek_char(stream, is_ascii, ch, wide));
    EXPECT_TRUE(is_ascii);
    EXPECT_EQ(ch, '<');
    EXPECT_EQ(wide, 0);
}

// U+00A0 is not a blank to skip_space, so skipping stops there and the unit is left for peek_char.
TEST(Space, SkipSpaceStopsAtAWideUnitSuchAsNoBreakSpace) {
    ScannerFixture fixture;
    XmlInputStream& stream = fixture.open("  \u00a0x");
    skip_space(stream);
    bool is_ascii = true;
    char ch = 'z';
    std::uint16_t wide = 0;
    ASSERT_TRUE(peek_char(stream, is_ascii, ch, wide));
    EXPECT_FALSE(is_ascii);
    EXPECT_EQ(ch, 0);
    EXPECT_EQ(wide, 0x00A0);
}

// Running out of input while skipping is not an error. peek_char at the end then returns false and
// sets is_ascii true, ch 0 and wide 0.
TEST(Space, ReachingTheEndWhileSkippingIsQuietAndPeekTellsTheEnd) {
    ScannerFixture fixture;
    XmlInputStream& stream = fixture.open("   ");
    skip_space(stream);
    EXPECT_TRUE(stream.eof());
    bool is_ascii = false;
    char ch = 'z';
    std::uint16_t wide = 7;
    EXPECT_FALSE(peek_char(stream, is_ascii, ch, wide));
    EXPECT_TRUE(is_ascii);
    EXPECT_EQ(ch, 0);
    EXPECT_EQ(wide, 0);
}

// Once a failed read_tag has left the stream at its end, skip_space and read_space end the process
// with code 1 and error 807. EXPECT_EXIT runs each call in a child process, so the first death
// leaves the stream unchanged for the second check.
TEST(SpaceDeathTest, SkippingOnAStreamAlreadyAtItsEndIsFatal807) {
    ScannerFixture fixture;
    XmlInputStream& stream = fixture.open("");
    TagKind kind = NO_TAG;
    std::string name;
    EXPECT_FALSE(read_tag(stream, kind, name));
    EXPECT_EXIT(skip_space(stream), ::testing::ExitedWithCode(1),
                literal_pattern("\n*** Error 807: unexpected EOF in XML file\n"));
    std::string ws;
    EXPECT_EXIT(read_space(stream, ws), ::testing::ExitedWithCode(1),
                literal_pattern("*** Error 807: unexpected EOF in XML file"));
}

// Two occurrences of U+4E2D (20013) add only one node, so the set holds each reference once.
TEST(Encodings, EachReferenceEntersTheSetOnce) {
    ScannerFixture fixture;
    const std::int32_t before = encodings_used.node_count;
    std::string value = value_of_units({0x4E2D, 'x', 0x4E2D});
    EXPECT_EQ(value, "&#20013;x&#20013;");
    EXPECT_EQ(encodings_used.node_count, before + 1);
    EXPECT_EQ(encodings_used.find("&#20013;").status, FOUND);
}

// A code that lies 32 or 64 codes after one met before enters the set too: "É" (201) then "é"
// (233); "©" (169) then "é".
TEST(Encodings, ACodeNearOneMetBeforeEntersTheSetToo) {
    const struct {
        std::vector<std::uint16_t> units;
        std::vector<const char*> entered;
    } cases[] = {
        {{0x00C9, 0x00E9}, {"&#201;", "&#233;"}},
        {{0x00A9, 0x00E9}, {"&#169;", "&#233;"}},
    };
    for (const auto& c : cases) {
        // Each case resets the program sets, so node_count counts only that case's references.
        // 0xC9 and 0xE9 differ by 32, and 0xA9 and 0xE9 by 64, and both cases end with two nodes.
        reset_program_sets();
        value_of_units(c.units);
        EXPECT_EQ(encodings_used.node_count, static_cast<std::int32_t>(c.entered.size()));
        for (const char* text : c.entered)
            EXPECT_EQ(encodings_used.find(text).status, FOUND) << text;
    }
    reset_program_sets();
}

TEST(Encodings, EveryTaskAndEveryEmptiedSetGetsTheReferencesItMeets) {
    // A reading task keeps its writes for later: each task must keep the entry of every reference
    // it meets, though this thread met it before; so must a reading after the set was emptied.
    reset_program_sets();
    ReadingTask first;
    enter_task(&first);
    EXPECT_EQ(value_of_units({0x4E09, 0x4E09}), "&#19977;&#19977;");
    enter_task(nullptr);
    ReadingTask second;
    enter_task(&second);
    // The second task meets the same reference after the first did on this thread, and must still
    // keep its own entry.
    EXPECT_EQ(value_of_units({0x4E09}), "&#19977;");
    enter_task(nullptr);
    EXPECT_EQ(encodings_used.find("&#19977;").status, NOT_FOUND);
    // Running only the second task's writes enters the reference, which shows that task kept it.
    second.writes.run_all();
    EXPECT_EQ(encodings_used.find("&#19977;").status, FOUND);

    reset_program_sets();
    // The first task's pending writes are dropped so they cannot enter the reference later; the
    // reading outside any task must then enter it at once.
    first.writes.clear();
    EXPECT_EQ(value_of_units({0x4E09}), "&#19977;");
    EXPECT_EQ(encodings_used.find("&#19977;").status, FOUND);
    reset_program_sets();
}

TEST(Encodings, NothingIsRecordedWhenRecordingIsOff) {
    // With recording off, the reference is still written into the value, but nothing enters
    // encodings_used; it is switched back on at once so later tests record again.
    record_wide_char_refs = false;
    const std::int32_t before = encodings_used.node_count;
    EXPECT_EQ(value_of_units({0x4E8C}), "&#20108;");
    record_wide_char_refs = true;
    EXPECT_EQ(encodings_used.node_count, before);
    EXPECT_EQ(encodings_used.find("&#20108;").status, NOT_FOUND);
}

// build(pairs, count, default) loads count key/value pairs; lookup returns the stored value for a
// key or the default for any other. search_step is 1 for one pair, 4 for five and 16 for sixteen:
// the largest power of two not above the count.
TEST(CodeMapTest, FindsEveryStoredKeyAndGivesTheDefaultOtherwise) {
    CodeMap map;
    // With no pairs, every lookup gives the default, 7.
    map.build(nullptr, 0, 7);
    EXPECT_EQ(map.lookup(5), 7);

    const CodePair one[] = {{40, 4}};
    map.build(one, 1, 0);
    EXPECT_EQ(map.search_step(), 1);
    EXPECT_EQ(map.lookup(40), 4);
    EXPECT_EQ(map.lookup(41), 0);

    const CodePair five[] = {{10, 1}, {20, 2}, {30, 3}, {40, 4}, {50, 5}};
    map.build(five, 5, 99);
    EXPECT_EQ(map.search_step(), 4);
    for (const CodePair& pair : five) {
        EXPECT_EQ(map.lookup(pair.key), pair.value);
        // key + 1 (11, 21 … 51) lies between stored keys and must miss.
        EXPECT_EQ(map.lookup(static_cast<std::uint16_t>(pair.key + 1)), 99);
    }
    EXPECT_EQ(map.lookup(0), 99);

    // The sixteen pairs of the fixed remap; 0x00E9 is not among them, so it gives the default 0.
    map.build(wide_char_remap, 16, 0);
    EXPECT_EQ(map.search_step(), 16);
    for (const CodePair& pair : wide_char_remap)
        EXPECT_EQ(map.lookup(pair.key), pair.value);
    EXPECT_EQ(map.lookup(0x00E9), 0);
    map.free();
    // After free, a key the map held before now gives 0.
    EXPECT_EQ(map.lookup(0x00A6), 0);
}

} // namespace
} // namespace qv::test

namespace qv::test {
namespace {

// What `take_child_in_place` does at the start of `input` inside the element "P": "" when it takes
// nothing, otherwise kind, name, [space], whether a tag follows, {a leaf's text} when it took that
// with its closing tag, and the units it left.
// A stream on `input` whose first slice has been read, as it is once reading has begun.
XmlInputStream& started(ScannerFixture& fixture, const std::string& input) {
    // peek_char is called only to make the stream read its first slice, and its results are
    // dropped; the in-place takers work only on what the buffer already holds.
    XmlInputStream& stream = fixture.open(input);
    bool is_ascii = false;
    char ch = '\0';
    std::uint16_t wide = 0;
    peek_char(stream, is_ascii, ch, wide);
    return stream;
}

std::string child_in_place(const std::string& input) {
    ScannerFixture fixture;
    XmlInputStream& stream = started(fixture, input);
    InPlaceChild child;
    if (!take_child_in_place(stream, "P", child))
        return "";
    // kind is printed as its number, 0, 1 or 2, as the key above the cases sets out.
    std::string seen = std::to_string(child.kind) + " " + std::string(child.name) + " [" +
                       std::string(child.space) + "] " + (child.content_is_tag ? "tag" : "text");
    if (child.leaf_taken)
        seen += " {" + std::string(child.text) + "}" + (child.text_has_amp ? "&" : "");
    std::string rest;
    std::string ignored;
    bool amp = false;
    bool wide = false;
    // Whatever take_child_in_place left is read the general way: the text up to the next tag, then
    // that tag's name after a '<'. The output therefore shows how far the take went.
    read_text(stream, rest, amp, wide);
    TagKind kind = NO_TAG;
    if (read_tag(stream, kind, ignored))
        rest += "<" + ignored;
    return seen + " | " + rest;
}

// One in-place row: input is read after started, and seen is the expected output of child_in_place
// or leaf_in_place, or "" when nothing is taken.
struct InPlaceCase {
    const char* name;
    const char* input;
    const char* seen;
};

// Kind 0 a start tag, 1 the parent's closing tag, 2 an empty-element tag.
const InPlaceCase child_cases[] = {
    {"LeafWithItsText", "<Name>x</Name>", "0 Name [] text {x} | "},
    {"LeafWithBlankAndEntity", "<Name> a &amp; b</Name>x", "0 Name [ ] text {a &amp; b}& | x"},
    {"LeafWithAnotherClosingTag", "<Name>x</Nam>", "0 Name [] text | x<Nam"},
    {"SpaceBeforeAChildTag", "\n  <Name> \t<A>", "0 Name [ \t] tag | <A"},
    {"EmptyLeaf", "<Name></Name>", "0 Name [] tag | <Name"},
    {"EmptyElementTag", " <Flag/>x", "2 Flag [] text | x"},
    {"ParentsClosingTag", "</P><Q>", "1 P [] text | <Q"},
    {"WideUnitInTheText", "<Name>\u00e9</Name>", "0 Name [] text | &#233;<Name"},
    // Left to the general reading: another element's closing tag, text before the tag, a
    // wide unit in the name, a tag or the unit after its space cut off by the end.
    {"AnotherClosingTag", "</Q>", ""},
    {"TextBeforeTheTag", "x<Name>", ""},
    {"WideUnitInTheName", "<Caf\u00e9>x", ""},
    {"SpaceCutByTheEnd", "<Name>  ", ""},
    {"TagCutByTheEnd", "<Name", ""},
    {"BlanksOnly", "   ", ""},
    {"NoInput", "", ""},
    // The same with longer inputs: names and texts longer than a run of sixteen characters, and
    // every form of tag with more waiting behind it.
    {"LongLeafThenMore", "<Name>Field 16388</Name><Next>xxxxxxxxxxxxxxxxxxxxxx",
     "0 Name [] text {Field 16388} | <Next"},
    {"LongParentOfAChild", "<Calculation><Chunk>a</Chunk></Calculation>xxxxxxxxx",
     "0 Calculation [] tag | <Chunk"},
    {"EmptyElementThenMore", "<Flag/><Next>xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx",
     "2 Flag [] text | <Next"},
    {"ParentsClosingTagThenMore", "</P><Next>xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx",
     "1 P [] text | <Next"},
    {"ParentsClosingEmptyTagThenMore", "</P/><Next>xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx",
     "2 P [] text | <Next"},
    {"AnotherClosingTagThenMore", "</Q><Next>xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx", ""},
    {"BlankBeforeTheTextThenMore", "<Name> x</Name><Next>xxxxxxxxxxxxxxxxxxxxxxxx",
     "0 Name [ ] text {x} | <Next"},
    {"TabBeforeTheTextThenMore", "<Name>\tx</Name><Next>xxxxxxxxxxxxxxxxxxxxxxx",
     "0 Name [\t] text {x} | <Next"},
    {"LongTextThenMore", "<Chunk>[ Sub-scripts, External: and more text</Chunk><Next>x",
     "0 Chunk [] text {[ Sub-scripts, External: and more text} | <Next"},
    {"EntityInAShortText", "<Chunk>a &gt; 0 ]</Chunk><Next>xxxxxxxxxxxxxxxxxxxx",
     "0 Chunk [] text {a &gt; 0 ]}& | <Next"},
    {"EntityInALongText", "<Chunk>[ Sub-scripts, External: &amp; more</Chunk><Next>x",
     "0 Chunk [] text {[ Sub-scripts, External: &amp; more}& | <Next"},
    {"LongName",
     "<AVeryLongElementNameThatRunsPastThirtyTwo>x"
     "</AVeryLongElementNameThatRunsPastThirtyTwo>",
     "0 AVeryLongElementNameThatRunsPastThirtyTwo [] text {x} | "},
    {"SlashInTheName", "<a/b>xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx</a/b>", ""},
    {"WideUnitInTheTextThenMore", "<Name>\u00e9</Name><Next>xxxxxxxxxxxxxxxxxxxxxx",
     "0 Name [] text | &#233;<Name"},
    {"GreaterFirstInTheName", "<>x>y</>x><Next>xxxxxxxxxxxxxxxxxxxxxxxxxxxx",
     "0 >x [] text {y} | <Next"},
    {"LongerClosingName", "<Name>x</Names><Next>xxxxxxxxxxxxxxxxxxxxxxxx",
     "0 Name [] text | x<Names"},
    {"WideUnitNameThenMore", "<\u00e9>x</\u00e9><Next>xxxxxxxxxxxxxxxxxxxxxxxxxx", ""},
};

// Fixture for the rows of child_cases; it adds nothing to TestWithParam.
class TakeChildInPlace : public ::testing::TestWithParam<InPlaceCase> {};

// Takes what the buffer shows whole and nothing else.
TEST_P(TakeChildInPlace, Takes) {
    // For example, "<Name>x</Nam>" gives "0 Name [] text | x<Nam": the start tag is taken, but the
    // leaf is not because its closing tag is not "</Name>", so read_text finds "x" and read_tag
    // finds "Nam".
    EXPECT_EQ(child_in_place(GetParam().input), GetParam().seen);
}

INSTANTIATE_TEST_SUITE_P(Children, TakeChildInPlace, ::testing::ValuesIn(child_cases), CaseName());

// What `take_leaf_in_place` does with a leaf named "Name" whose text begins `input`: "" when it
// takes nothing, otherwise the text, '&' when it holds one, and the units it left.
std::string leaf_in_place(const std::string& input) {
    ScannerFixture fixture;
    XmlInputStream& stream = started(fixture, input);
    std::string_view text;
    bool amp = false;
    if (!take_leaf_in_place(stream, "Name", text, amp))
        return "";
    std::string seen = "[" + std::string(text) + "]" + (amp ? "&" : "");
    std::string rest;
    bool wide = false;
    // amp is reused here only to receive read_text's flag; the '&' mark for the taken text is
    // already in seen.
    read_text(stream, rest, amp, wide);
    return seen + " | " + rest;
}

// Fixture for the rows of leaf_cases; it adds nothing to TestWithParam.
class TakeLeafInPlace : public ::testing::TestWithParam<InPlaceCase> {};

// Takes the text and its closing tag or nothing.
TEST_P(TakeLeafInPlace, Takes) {
    // "a &amp; b</Name>" gives "[a &amp; b]& | ": the text and its closing tag are taken, the
    // entity sets amp, and nothing remains.
    EXPECT_EQ(leaf_in_place(GetParam().input), GetParam().seen);
}

// Only ASCII text followed directly by an exact "</Name>" is taken. Any other tag, a wide unit or
// a cut closing tag leaves the whole leaf to read_text and read_tag.
const InPlaceCase leaf_cases[] = {
    {"TextThenMore", "Field 12</Name>x", "[Field 12] | x"},
    {"Entity", "a &amp; b</Name>", "[a &amp; b]& | "},
    {"LongText", "a text longer than sixteen units</Name>",
     "[a text longer than sixteen units] | "},
    // Left to the general reading.
    {"ShorterClosingName", "x</Nam>", ""},
    {"LongerClosingName", "x</Names>", ""},
    {"BlankInTheClosingTag", "x</Name >", ""},
    {"EmptyElementTag", "x</Name/>", ""},
    {"StartTag", "x<Name>", ""},
    {"ClosingTagCutByTheEnd", "x</Name", ""},
    {"WideUnit", "caf\u00e9</Name>", ""},
    {"NoTag", "no tag", ""},
};

INSTANTIATE_TEST_SUITE_P(Leaves, TakeLeafInPlace, ::testing::ValuesIn(leaf_cases), CaseName());

// Every step taken in place in a whole buffer is taken the same, or left to the general reading,
// when the report is read in slices that cut it anywhere.
TEST(TakeInPlace, StepsCutByASliceAreLeftWholeToTheGeneralReading) {
    const std::string input = " <Name>Field 12</Name><P>";
    // Slices run over even byte counts from 2 to two bytes past the input's UTF-16 size (25 units
    // give 2 to 52), so a slice always holds whole units and the cut falls after each unit in
    // turn.
    for (std::size_t slice = 2; slice <= 2 * input.size() + 2; slice += 2) {
        set_xml_input_slice_bytes(slice);
        ScannerFixture fixture;
        XmlInputStream& stream = started(fixture, input);
        InPlaceChild child;
        std::string name;
        std::string value;
        bool leaf_taken = false;
        // Whichever path reads the start tag, the name must be "Name". When take_child_in_place
        // also took the leaf, its text and closing tag are already gone from the stream.
        if (take_child_in_place(stream, "P", child)) {
            EXPECT_EQ(child.kind, OPEN_TAG) << slice;
            name = std::string(child.name);
            leaf_taken = child.leaf_taken;
            value = std::string(child.text);
        } else {
            // Nothing was taken: the general reading sees the same tag.
            TagKind kind = NO_TAG;
            ASSERT_TRUE(read_tag(stream, kind, name)) << slice;
            EXPECT_EQ(kind, OPEN_TAG) << slice;
        }
        EXPECT_EQ(name, "Name") << slice;
        std::string_view text;
        bool amp = false;
        // If the leaf was not taken with its start tag, take_leaf_in_place is tried next; when it
        // declines, read_text and read_tag read the text and the closing tag.
        if (leaf_taken) {
            // The text and the closing tag were taken with the start tag.
        } else if (take_leaf_in_place(stream, name, text, amp)) {
            value = std::string(text);
        } else {
            bool has_wide = false;
            ASSERT_TRUE(read_text(stream, value, amp, has_wide)) << slice;
            TagKind kind = NO_TAG;
            std::string closing;
            ASSERT_TRUE(read_tag(stream, kind, closing)) << slice;
            EXPECT_EQ(closing, "Name") << slice;
        }
        EXPECT_EQ(value, "Field 12") << slice;
        TagKind kind = NO_TAG;
        std::string after;
        // Every path must leave the stream just before "<P>", which shows no path took too much or
        // too little.
        ASSERT_TRUE(read_tag(stream, kind, after)) << slice;
        EXPECT_EQ(after, "P") << slice;
    }
    // Set back to 0 after the loop so the small slices do not carry into later tests.
    set_xml_input_slice_bytes(0);
}

// A value read whole from the buffer or unit by unit across slices reads the same.
TEST(ReadValue, ReadsTheSameWhateverTheSliceItIsReadIn) {
    const std::string input = "<Name>Field 12 &amp; more</Name><Next>";
    // The same slice loop as above; the 38 units of input give slices of 2 to 78 bytes.
    for (std::size_t slice = 2; slice <= 2 * input.size() + 2; slice += 2) {
        set_xml_input_slice_bytes(slice);
        ScannerFixture fixture;
        XmlInputStream& stream = fixture.open(input);
        TagKind kind = NO_TAG;
        std::string name;
        ASSERT_TRUE(read_tag(stream, kind, name)) << slice;
        std::string value = "old";
        // amp starts false and wide true, so the expected results, true and false, show both were
        // written.
        bool amp = false;
        bool wide = true;
        EXPECT_TRUE(read_value(stream, "Name", value, amp, wide)) << slice;
        EXPECT_EQ(value, "Field 12 &amp; more") << slice;
        EXPECT_TRUE(amp) << slice;
        EXPECT_FALSE(wide) << slice;
        ASSERT_TRUE(read_tag(stream, kind, name)) << slice;
        EXPECT_EQ(name, "Next") << slice;
    }
    set_xml_input_slice_bytes(0);
}

} // namespace
} // namespace qv::test

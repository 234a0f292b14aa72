/*
 * Exercises XmlInputStream with open_xml_input and close_xml_input. Opening fails for a missing
 * path, a folder or a device, and a failed open leaves the fail state set until clear() or a
 * close. Closing resets eof and fail. Reading is checked at two levels: get, peek and unget over
 * 16-bit units, and read_text and read_tag over whole reports, including reports larger than the
 * read buffer and input cut into small slices. A 0xFFFF unit ends the input, and a lone trailing
 * byte gives no unit.
 */
#include "tests/xml/scanner_fixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qv::test {
namespace {

// A failed open sets the fail state, and closing a stream that was never opened reports false.
TEST(OpenXmlInput, AMissingPathCannotBeOpened) {
    TempFolder folder;
    XmlInputStream stream;
    EXPECT_FALSE(open_xml_input(stream, folder / "missing.xml"));
    EXPECT_FALSE(stream.is_open());
    EXPECT_TRUE(stream.fail());
    EXPECT_FALSE(close_xml_input(stream));
}

TEST(OpenXmlInput, AFailedOpenLeavesTheFailStateUntilItIsCleared) {
    TempFolder folder;
    ASSERT_TRUE(write_utf16_file(folder / "a.xml", "<a>"));
    XmlInputStream stream;
    EXPECT_FALSE(open_xml_input(stream, folder / "missing.xml"));
    ASSERT_TRUE(open_xml_input(stream, folder / "a.xml"));
    TagKind kind = NO_TAG;
    std::string name;
    // open_xml_input returned true, yet the fail state left by the failed open makes this read
    // fail until the stream is closed or cleared.
    EXPECT_FALSE(read_tag(stream, kind, name));
    EXPECT_TRUE(close_xml_input(stream));

    EXPECT_FALSE(open_xml_input(stream, folder / "missing.xml"));
    // Clearing by hand before the next open is enough for the first read to succeed.
    stream.clear();
    EXPECT_FALSE(stream.fail());
    ASSERT_TRUE(open_xml_input(stream, folder / "a.xml"));
    EXPECT_TRUE(read_tag(stream, kind, name));
    EXPECT_EQ(name, "a");
}

// Both a folder whose name ends in .xml and the temporary folder itself are refused.
TEST(OpenXmlInput, AFolderCannotBeOpened) {
    TempFolder folder;
    folder.make_folder("reports.xml");
    XmlInputStream stream;
    EXPECT_FALSE(open_xml_input(stream, folder / "reports.xml"));
    EXPECT_FALSE(open_xml_input(stream, folder.path()));
    EXPECT_FALSE(stream.is_open());
    EXPECT_TRUE(stream.fail());
}

TEST(OpenXmlInput, ADeviceCannotBeOpened) {
    XmlInputStream stream;
    // A device path is refused even though it exists and can be read.
    EXPECT_FALSE(open_xml_input(stream, "/dev/null"));
    EXPECT_FALSE(stream.is_open());
}

TEST(OpenXmlInput, AReportServedFromMemoryIsReadUnderItsPathAlone) {
    TempFolder folder;
    ASSERT_TRUE(write_utf16_file(folder / "disk.xml", "<disk>"));
    const std::string served = utf16le("<memory>");
    const std::string empty;
    // Only the exact path registered here reads from served. The test keeps served and empty alive
    // for as long as they are registered, since only their addresses are passed.
    serve_report_from_memory(folder / "disk.xml", &served);
    XmlInputStream stream;
    TagKind kind = NO_TAG;
    std::string name;
    ASSERT_TRUE(open_xml_input(stream, folder / "disk.xml"));
    EXPECT_TRUE(read_tag(stream, kind, name));
    EXPECT_EQ(name, "memory");
    EXPECT_TRUE(close_xml_input(stream));
    // Other paths still come from the disk; a missing one still cannot be opened.
    EXPECT_FALSE(open_xml_input(stream, folder / "other.xml"));
    stream.clear();
    // An empty report is served as empty.
    serve_report_from_memory(folder / "none.xml", &empty);
    // none.xml does not exist on disk, so a successful open shows the empty served text is used,
    // and get finds no unit in it.
    ASSERT_TRUE(open_xml_input(stream, folder / "none.xml"));
    std::uint16_t unit = 0;
    EXPECT_FALSE(stream.get(unit));
    EXPECT_TRUE(close_xml_input(stream));
    // Ending it gives the disk back.
    serve_report_from_memory(std::string(), nullptr);
    ASSERT_TRUE(open_xml_input(stream, folder / "disk.xml"));
    EXPECT_TRUE(read_tag(stream, kind, name));
    EXPECT_EQ(name, "disk");
    EXPECT_TRUE(close_xml_input(stream));
}

TEST(OpenXmlInput, AnOpenStreamIsNotOpenedAgain) {
    TempFolder folder;
    ASSERT_TRUE(write_utf16_file(folder / "a.xml", "<a>"));
    ASSERT_TRUE(write_utf16_file(folder / "b.xml", "<b>"));
    XmlInputStream stream;
    ASSERT_TRUE(open_xml_input(stream, folder / "a.xml"));
    // The second open returns false without setting the fail state and leaves the first file in
    // place, so reading still gives "a".
    EXPECT_FALSE(open_xml_input(stream, folder / "b.xml"));
    EXPECT_FALSE(stream.fail());
    TagKind kind = NO_TAG;
    std::string name;
    ASSERT_TRUE(read_tag(stream, kind, name));
    EXPECT_EQ(name, "a");
}

TEST(CloseXmlInput, ClearsTheEndStateAndAllowsAFreshRead) {
    TempFolder folder;
    ASSERT_TRUE(write_utf16_file(folder / "a.xml", "<a>"));
    XmlInputStream stream;
    ASSERT_TRUE(open_xml_input(stream, folder / "a.xml"));
    TagKind kind = NO_TAG;
    std::string name;
    EXPECT_TRUE(read_tag(stream, kind, name));
    // The second read_tag meets the end of input, which sets both eof and fail.
    EXPECT_FALSE(read_tag(stream, kind, name));
    EXPECT_TRUE(stream.eof());
    EXPECT_TRUE(stream.fail());

    // Closing resets both flags, and closing again reports false because nothing is open.
    EXPECT_TRUE(close_xml_input(stream));
    EXPECT_FALSE(stream.is_open());
    EXPECT_FALSE(stream.eof());
    EXPECT_FALSE(stream.fail());
    EXPECT_FALSE(close_xml_input(stream));

    ASSERT_TRUE(open_xml_input(stream, folder / "a.xml"));
    EXPECT_TRUE(read_tag(stream, kind, name));
    EXPECT_EQ(name, "a");
}

// peek reads a unit without consuming it, and unget steps back over the last unit got. A 0x0000
// unit is an ordinary unit, and eof is set only once a peek finds no further unit, not when the
// last unit is got.
TEST(XmlInputStreamUnits, GetPeekAndUngetFollowTheInput) {
    ScannerFixture fixture;
    XmlInputStream& stream = fixture.open_bytes(utf16_units({0x0041, 0x20AC, 0x0000}));
    std::uint16_t unit = 0;
    ASSERT_TRUE(stream.peek(unit));
    EXPECT_EQ(unit, 0x0041);
    ASSERT_TRUE(stream.get(unit));
    EXPECT_EQ(unit, 0x0041);
    ASSERT_TRUE(stream.get(unit));
    EXPECT_EQ(unit, 0x20AC);
    stream.unget();
    ASSERT_TRUE(stream.get(unit));
    EXPECT_EQ(unit, 0x20AC);
    ASSERT_TRUE(stream.get(unit));
    EXPECT_EQ(unit, 0x0000);
    EXPECT_FALSE(stream.eof());
    EXPECT_FALSE(stream.peek(unit));
    EXPECT_TRUE(stream.eof());
    EXPECT_FALSE(stream.get(unit));
}

TEST(XmlInputStreamUnits, AReportLargerThanTheReadBufferIsReadWhole) {
    // About 3 MB: several buffer refills; every tag and every wide unit must come through.
    std::string text;
    const int count = 200000;
    for (int i = 0; i < count; ++i)
        text += "<T\u00e9>\r\n";
    ScannerFixture fixture;
    XmlInputStream& stream = fixture.open(text);
    TagKind kind = NO_TAG;
    std::string name;
    int tags = 0;
    // Each of the 200000 tags must come back named "T&#233;", with the wide unit written as a
    // numeric reference, and the count must match exactly.
    while (read_tag(stream, kind, name)) {
        ASSERT_EQ(name, "T&#233;");
        ++tags;
    }
    EXPECT_EQ(tags, count);
}

// Every text and tag of a report, in order, written as "T[text]" (with "&" for has_amp, "w" for
// has_wide, " end" when the input ended) and "<kind>name".
std::vector<std::string> tokens_of(XmlInputStream& stream) {
    // Alternates read_text and read_tag and stops when read_text reports the end or read_tag
    // fails. Each tag kind is printed as its number, so in the expected lists 0 marks an opening
    // tag, 1 a closing tag and 2 an empty one.
    std::vector<std::string> tokens;
    for (;;) {
        std::string text;
        bool amp = false;
        bool wide = false;
        const bool more = read_text(stream, text, amp, wide);
        tokens.push_back("T[" + text + "]" + (amp ? "&" : "") + (wide ? "w" : "") +
                         (more ? "" : " end"));
        if (!more)
            return tokens;
        TagKind kind = NO_TAG;
        std::string name;
        if (!read_tag(stream, kind, name))
            return tokens;
        tokens.push_back(std::to_string(kind) + name);
    }
}

TEST(XmlInputStreamUnits, TokensReadTheSameWhateverTheSliceTheyAreReadIn) {
    // Slices from one unit up: every token, wide unit and surrogate pair runs across a slice's end
    // in one of them.
    const std::string bytes =
        utf16le("<a>x &amp; y</a>\n <Caf\u00e9>") + utf16_units({0xD83D, 0xDE00}) +
        utf16le("</Caf\u00e9><e/>  <b>v</b>") + utf16_units({0xFFFF}) + utf16le("<z>");
    const std::vector<std::string> expected = {
        "T[]", "0a", "T[x &amp; y]&", "1a", "T[\n ]", "0Caf&#233;", "T[&#128512;]w", "1Caf&#233;",
        "T[]", "2e", "T[  ]",         "0b", "T[v]",   "1b",         "T[] end"};
    // Slices of 2 to 40 bytes, that is 1 to 20 units. After the loop the slice is set to 0 and the
    // same tokens are expected once more.
    for (std::size_t slice = 2; slice <= 40; slice += 2) {
        set_xml_input_slice_bytes(slice);
        ScannerFixture fixture;
        EXPECT_EQ(tokens_of(fixture.open_bytes(bytes)), expected) << slice;
    }
    set_xml_input_slice_bytes(0);
    ScannerFixture fixture;
    EXPECT_EQ(tokens_of(fixture.open_bytes(bytes)), expected);
}

TEST(XmlInputStreamUnits, EveryUnitBeforeTheFirstFFFFComesThroughWhereverItStands) {
    // 0xFFFF at each place of the first blocks that are narrowed together (16 and 32 units, and
    // the units after them one by one), among ASCII units, units just above 0x7F, 0xFF7F and
    // 0xFFFE; and a report without one.
    std::vector<std::uint16_t> units;
    // Units cycle through seven kinds: an ASCII letter, 0x0080, 0x007F, 0xFF7F, 0x0100, 0xFFFE and
    // 0x20AC. None of them is 0xFFFF, so the planted unit is the only end.
    for (std::uint16_t i = 0; i < 80; ++i) {
        const std::uint16_t kinds[] = {static_cast<std::uint16_t>('a' + i % 26),
                                       0x0080,
                                       0x007F,
                                       0xFF7F,
                                       0x0100,
                                       0xFFFE,
                                       0x20AC};
        units.push_back(kinds[i % 7]);
    }
    for (std::size_t at = 0; at <= units.size(); ++at) {
        std::vector<std::uint16_t> report = units;
        // When at equals units.size() no 0xFFFF is planted, so all 80 units are expected.
        if (at < units.size())
            report[at] = 0xFFFF;
        ScannerFixture fixture;
        XmlInputStream& stream = fixture.open_bytes(utf16_units(report));
        const std::vector<std::uint16_t> expected(units.begin(),
                                                  units.begin() + static_cast<std::ptrdiff_t>(at));
        // The waiting characters: each ASCII unit as itself, every other one as the wide mark.
        std::string expected_chars;
        for (const std::uint16_t u : expected)
            expected_chars += u < 0x80 ? static_cast<char>(u) : XmlInputStream::wide_mark;
        std::uint16_t unit = 0;
        // peek fails only when 0xFFFF is the very first unit.
        EXPECT_EQ(stream.peek(unit), at > 0);
        EXPECT_EQ(std::string(stream.waiting_chars()), expected_chars) << at;
        std::vector<std::uint16_t> read;
        while (stream.get(unit))
            read.push_back(unit);
        EXPECT_EQ(read, expected) << at;
        EXPECT_TRUE(stream.eof());
    }
}

TEST(XmlInputStreamUnits, AnOddLengthFileOfOneByteHasNoUnit) {
    ScannerFixture fixture;
    // One byte cannot form a 16-bit unit, so the first get already fails and sets eof.
    XmlInputStream& stream = fixture.open_bytes("<");
    std::uint16_t unit = 0;
    EXPECT_FALSE(stream.get(unit));
    EXPECT_TRUE(stream.eof());
}

TEST(XmlInputStreamUnits, DestroyingAnOpenStreamClosesItQuietly) {
    TempFolder folder;
    ASSERT_TRUE(write_utf16_file(folder / "a.xml", "<a>"));
    // Each pass leaves scope with the stream still open, and the destructor must close it without
    // failing; the next pass opens the same file again.
    for (int i = 0; i < 3; ++i) {
        XmlInputStream stream;
        ASSERT_TRUE(open_xml_input(stream, folder / "a.xml"));
    }
}

} // namespace
} // namespace qv::test

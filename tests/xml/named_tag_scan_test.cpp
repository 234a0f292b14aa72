#include "settings/program_sets.h"
#include "tests/xml/scanner_fixture.h"

#include <cctype>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace qv::test {
namespace {

// Slices from one unit up make every tag run past a slice's end in one of them; 0 is the usual
// slice, which holds a whole fixture.
const std::size_t slices[] = {2, 6, 14, 40, 64, 0};

// Gives the usual slice back when a test ends, passed or not.
struct SliceGuard {
    ~SliceGuard() { set_xml_input_slice_bytes(0); }
};

// Elements to pass over ahead of the tags a case is about, long enough for the scan to look at
// them in bulk.
const std::string filler = "<Object><Type>Text</Type><Chunk>a &lt; b</Chunk></Object>\n";

struct SkipCase {
    const char* what;
    std::string report; // read from its start
    const char* name;
    TagKind kind;
    const char* next; // the tag after the one the skip stopped at
};

void PrintTo(const SkipCase& c, std::ostream* out) {
    *out << c.what;
}

class SkipToTagCases : public ::testing::TestWithParam<SkipCase> {};

TEST_P(SkipToTagCases, StopsJustAfterTheTagSought) {
    const SkipCase& c = GetParam();
    SliceGuard guard;
    for (const std::size_t slice : slices) {
        set_xml_input_slice_bytes(slice);
        ScannerFixture fixture;
        XmlInputStream& stream = fixture.open(c.report);
        skip_to_tag(stream, c.name, c.kind);
        EXPECT_EQ(next_tag_as_written(stream), c.next) << c.what << ", slice " << slice;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Reports, SkipToTagCases,
    ::testing::Values(
        // Inner elements of the same name are counted; empty-element tags of it are not.
        SkipCase{"nested",
                 filler + "<Step>" + filler + "<Step/><Step>" + filler + "</Step></Step/>" +
                     filler + "</Step></Step></Step><Next>",
                 "Step", CLOSE_TAG, "</Step>"},
        // A tag ends at the first '>': a comment, declaration or processing instruction holding a
        // tag ends there, and what it holds is no tag of its own.
        SkipCase{"comment", filler + "<!-- </Layout> -->" + filler + "</Layout><Next>", "Layout",
                 CLOSE_TAG, "<Next>"},
        SkipCase{"cdata", filler + "<![CDATA[ <Layout> ]]>" + filler + "<Layout><Next>", "Layout",
                 OPEN_TAG, "<Next>"},
        SkipCase{"instruction", filler + "<?pi </Layout>?>" + filler + "</Layout><Next>", "Layout",
                 CLOSE_TAG, "<Next>"},
        // A '<' inside a tag is part of its name.
        SkipCase{"lt in a tag", filler + "<Object name='<Layout>'>" + filler + "<Layout><Next>",
                 "Layout", OPEN_TAG, "<Next>"},
        // The unit right after '<' belongs to the tag even when it is '>'.
        SkipCase{"gt first", filler + "<></Layout>" + filler + "</Layout><Next>", "Layout",
                 CLOSE_TAG, "<Next>"},
        // Names that only begin alike, or hold a wide character, are other names.
        SkipCase{"alike",
                 filler + "<Layouts></Layouts><LayoutObject/></Layout ></Layout\u00e9>" + filler +
                     "</Layout><Next>",
                 "Layout", CLOSE_TAG, "<Next>"},
        SkipCase{"empty", filler + "<Layout></Layout>" + filler + "</Layout/><Next>", "Layout",
                 EMPTY_TAG, "<Next>"}),
    [](const ::testing::TestParamInfo<SkipCase>& info) {
        std::string name = info.param.what;
        for (char& ch : name)
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

// A sought tag as "kind index".
struct Hit {
    TagKind kind;
    int index;
    bool operator==(const Hit&) const = default;
};

// Every sought tag of the report, in every slice size; each slice's list is checked against
// `expected`, and the end of the input must have been met.
void expect_sought_tags(const std::string& report, const std::string names[], int count,
                        const std::string* last, const std::vector<Hit>& expected) {
    SliceGuard guard;
    for (const std::size_t slice : slices) {
        set_xml_input_slice_bytes(slice);
        ScannerFixture fixture;
        XmlInputStream& stream = fixture.open(report);
        std::vector<Hit> hits;
        TagKind kind = NO_TAG;
        int index = -1;
        while (next_named_tag(stream, names, count, last, kind, index))
            hits.push_back({kind, index});
        EXPECT_EQ(hits, expected) << slice;
        EXPECT_EQ(kind, NO_TAG);
        EXPECT_TRUE(stream.eof());
    }
}

TEST(NextNamedTag, GivesEachSoughtTagInTurnWithItsKindAndFirstName) {
    const std::string report = filler + "<Name>1</Name>" + filler + "<Field/></Field><Names>" +
                               filler + "<ID>7</ID>\n<Field>";
    const std::string names[] = {"Name", "ID"};
    const std::string field = "Field";
    expect_sought_tags(report, names, 2, &field,
                       {{OPEN_TAG, 0},
                        {CLOSE_TAG, 0},
                        {EMPTY_TAG, 2},
                        {CLOSE_TAG, 2},
                        {OPEN_TAG, 1},
                        {CLOSE_TAG, 1},
                        {OPEN_TAG, 2}});
}

TEST(NextNamedTag, NamesWithMarkupCharactersAreSoughtTagByTag) {
    // In "<a//>" the first '/' takes the second into the name "a//": it is no empty-element tag
    // "a/". A wide unit reads as its reference.
    const std::string report = filler + "<a//>" + filler + "<a&amp;b></a&amp;b><LayoutCaf\u00e9/>";
    const std::string names[] = {"a/", "a//", "a&amp;b", "LayoutCaf&#233;"};
    expect_sought_tags(report, names, 4, nullptr,
                       {{OPEN_TAG, 1}, {OPEN_TAG, 2}, {CLOSE_TAG, 2}, {EMPTY_TAG, 3}});
}

TEST(SeekNamedTagInBulk, PassesOverWholeElementsToTheNextListedOne) {
    const std::string report = "<Step><Command>Perform Script</Command>" + filler +
                               "<Script></Script><ScriptCatalog/></Step>" + filler +
                               "<Script><Name>s</Name></Script></ScriptCatalog><Name>";
    const std::string sought[] = {"Script", "ScriptCatalog"};
    SliceGuard guard;
    for (const std::size_t slice : slices) {
        set_xml_input_slice_bytes(slice);
        ScannerFixture fixture;
        XmlInputStream& stream = fixture.open(report);
        int index = -1;
        std::string found;
        EXPECT_FALSE(seek_named_tag(stream, sought, true, 2, "ScriptCatalog", index, found));
        EXPECT_EQ(index, 0);
        EXPECT_EQ(found, "Script");
        // Past the inner script's end and an empty "ScriptCatalog", which is no start tag.
        index = -1;
        EXPECT_FALSE(seek_named_tag(stream, sought, true, 2, "ScriptCatalog", index, found));
        EXPECT_EQ(index, 0);
        EXPECT_EQ(next_tag_as_written(stream), "<Name>") << slice;
        EXPECT_TRUE(seek_named_tag(stream, sought, true, 2, "ScriptCatalog", index, found));
        EXPECT_EQ(found, "ScriptCatalog");
        EXPECT_EQ(next_tag_as_written(stream), "<Name>") << slice;
    }
}

TEST(FindChildTagInBulk, CountsNestedParentsOnTheWay) {
    const std::string report =
        filler + "<File>" + filler + "</File><Name/>" + filler + "<Name>x</Name></File><ID>";
    SliceGuard guard;
    for (const std::size_t slice : slices) {
        set_xml_input_slice_bytes(slice);
        ScannerFixture fixture;
        XmlInputStream& found = fixture.open(report);
        EXPECT_TRUE(find_child_tag(found, "File", "Name", OPEN_TAG));
        EXPECT_EQ(next_tag_as_written(found), "</Name>") << slice;
        XmlInputStream& ended = fixture.open(report);
        EXPECT_FALSE(find_child_tag(ended, "File", "ID", OPEN_TAG));
        EXPECT_EQ(next_tag_as_written(ended), "<ID>") << slice;
    }
}

// The encodings in use, in the set's order.
std::vector<std::string> encodings() {
    std::vector<std::string> texts;
    walk_string_tree(encodings_used, [&](const auto* node) { texts.push_back(node->payload); });
    return texts;
}

TEST(SkippingInBulk, EntersTheWideUnitsOfEveryTagPassedOverAsReadingEachTagWould) {
    struct Case {
        const char* what;
        std::string bytes; // UTF-16LE, ending in "</End>"
        std::vector<std::string> expected;
    };
    const auto report = [](const std::string& utf8) { return utf16le(filler + utf8 + "</End>"); };
    const Case cases[] = {
        {"root element's attribute", report("<FMPReport name=\"Caf\u00e9\">" + filler), {"&#233;"}},
        {"attributes of an empty-element tag",
         report("<Options><A/><B v=\"\u00e9\u00a6\u00e9\"/></Options>" + filler),
         {"&#233;", "&#8776;"}},
        {"the unit right after '<', and one after a '/'",
         report("<\u00e9x>" + filler + "<a/\u00f1>"),
         {"&#233;", "&#241;"}},
        {"a surrogate pair", report("<A v=\"\U0001F600\">"), {"&#128512;"}},
        {"a lone high surrogate",
         utf16le(filler + "<A v=\"") + utf16_units({0xD83D}) + utf16le("\">" + filler + "</End>"),
         {"&#65533;"}},
        {"text between tags only, a '>' in it", report("<Chunk>a > \u00e9</Chunk>" + filler), {}},
        {"a '<' inside a tag", report("<A b='<' c='\u00e9 \u00e9'>"), {"&#233;"}},
        // "<>": the '>' is the unit the '<' takes into its tag; in "<a<>" it ends the tag.
        {"'>' right after the '<'", report("<>\u00e9>" + filler + "<a<>\u00f1>"), {"&#233;"}},
    };
    SliceGuard guard;
    for (const Case& c : cases) {
        for (const std::size_t slice : slices) {
            SCOPED_TRACE(std::string(c.what) + ", slice " + std::to_string(slice));
            set_xml_input_slice_bytes(slice);
            ScannerFixture fixture;
            reset_program_sets();
            skip_to_tag(fixture.open_bytes(c.bytes), "End", CLOSE_TAG);
            EXPECT_EQ(encodings(), c.expected);

            // Reading every tag with the tag reader gives the same list.
            reset_program_sets();
            XmlInputStream& stream = fixture.open_bytes(c.bytes);
            TagKind kind = NO_TAG;
            std::string name;
            while (read_tag(stream, kind, name) && !(kind == CLOSE_TAG && name == "End")) {
            }
            EXPECT_EQ(encodings(), c.expected);
        }
    }
    reset_program_sets();
}

TEST(SkippingInBulkDeathTest, TheEndOfTheInputGivesTheErrorsOfReadingTagByTag) {
    const std::string cut = filler + "<Layout>" + filler + "</Layout" + filler;
    const std::string unclosed = filler + "<Step>" + filler;
    SliceGuard guard;
    for (const std::size_t slice : {std::size_t{6}, std::size_t{0}}) {
        set_xml_input_slice_bytes(slice);
        ScannerFixture fixture;
        XmlInputStream& skipped = fixture.open(cut);
        // The last "</Layout" runs on to the '>' of the filler's first tag: "</Layout<Object>".
        EXPECT_EXIT(
            skip_to_tag(skipped, "Layout", CLOSE_TAG), ::testing::ExitedWithCode(1),
            literal_pattern("\n*** Error 804: unexpected EOF while searching for tag </Layout>\n"));
        XmlInputStream& sought = fixture.open(unclosed);
        const std::string names[] = {"Script"};
        int index = 0;
        std::string found;
        EXPECT_EXIT(seek_named_tag(sought, names, true, 1, "ScriptCatalog", index, found),
                    ::testing::ExitedWithCode(1),
                    literal_pattern("\n*** Error 803: bad tag or unexpected EOF while searching "
                                    "for closing tag </ScriptCatalog>\n"));
    }
}

} // namespace
} // namespace qv::test

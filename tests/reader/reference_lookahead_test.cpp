// The look-ahead over the references a report is about to name: what the scan finds in the waiting
// characters, and that reading references with it stores and resolves exactly what reading them
// without it does, wherever the stream stands.

#include "model/object_ref.h"
#include "reader/reference_lookahead.h"
#include "tests/support/model/model_fixture.h"
#include "tests/support/temp_folder.h"
#include "tests/support/utf16_fixture.h"
#include "xml/xml_input_stream.h"

#include <gtest/gtest.h>
#include <string>

namespace qv::test {
namespace {

// The characters as the stream shows them waiting: a wide mark after them and room to read on.
std::string waiting(const std::string& text) {
    // Repeats the wide mark 1 + scan_pad times after the text. Each caller passes only text.size()
    // as the scan's limit, so these units stay outside the range being tested.
    return text + std::string(1 + XmlInputStream::scan_pad, XmlInputStream::wide_mark);
}

// Returns the offset just past the first occurrence of part. For "usual" this is the end of
// "</Reference>", so the trailing " ]" chunk lies outside the expected end.
std::size_t after(const std::string& text, const std::string& part) {
    return text.find(part) + part.size();
}

// Each case scans the padded text from `from` up to the text's own length. It checks the returned
// flag and what the scan stored in ReferenceAhead: the type, whether the ID was read and its
// value, the file name and the end offset.
TEST(NextReferenceAhead, FindsTheNextReferenceAndReadsItsUsualShape) {
    const std::string usual =
        "<Chunk>[ </Chunk><Reference><Type>FIELD_REF</Type><Name>Field 4</Name>"
        "<ID>4154</ID><FileName>Gen_1</FileName></Reference><Chunk> ]</Chunk>";
    const std::string spaced =
        "<Reference>\n  <Type>SCRIPT_REF</Type>\n  <Name>S</Name>\n  <ID>7</ID>"
        "\n  <FileName>Other File</FileName>\n  <RelationshipName>R"
        "</RelationshipName>\n</Reference>";
    const std::string relationship = "<Reference><Type>RELATIONSHIP_REF</Type><Name>R</Name>"
                                     "<FileName>Gen_1</FileName></Reference>";
    const std::string nested = "<Reference><Type>FIELD_REF</Type><Name><b>x</b></Name><ID>1</ID>"
                               "<FileName>A</FileName></Reference>";
    // Ends before </Reference>, so the scan reaches its limit while still inside the reference.
    const std::string cut = "<Reference><Type>LAYOUT_REF</Type><ID>3</ID>";
    // The Type child is closed by </Name>, which the scan must reject.
    const std::string other_end = "<Reference><Type>FIELD_REF</Name><ID>1</ID></Reference>";
    const std::string negative = "<Reference><Type>FIELD_REF</Type><ID>-42</ID>"
                                 "<FileName>A</FileName></Reference>";
    const std::string entity = "<Reference><Type>LAYOUT_REF</Type><ID>12</ID>"
                               "<FileName>Bob&apos;s</FileName></Reference>";
    // Holds neither a <Reference> start tag nor a partial one, only names that start alike.
    const std::string none = "<RelationshipName>R</RelationshipName><Ref>";
    const std::string start_cut = "<Chunk>x</Chunk><Referen";
    const std::string two = "<Reference><Type>FIELD_REF</Type><ID>1</ID><FileName>A</FileName>"
                            "</Reference><Reference><Type>SCRIPT_REF</Type><ID>2</ID>"
                            "<FileName>B</FileName></Reference>";
    // from is where the scan starts and end is the offset it is expected to report. A reference
    // the scan gives up on still reports found. It then has end just past its start tag, which
    // tells the caller it consumed nothing more.
    struct Case {
        const char* what;
        const std::string& text;
        std::size_t from;
        bool found;
        int type;
        bool id_read;
        std::int64_t id;
        std::string file;
        std::size_t end;
    };
    // Has the value 11. The three malformed cases expect the scan to stop here, with found true
    // but the type left as NO_REF.
    const std::size_t start_tag = std::string("<Reference>").size();
    // A RELATIONSHIP_REF is found and read to its end with its file name, yet its type stays
    // NO_REF. A negative ID keeps the type but leaves id_read false. An entity in the file name is
    // kept as written. In "two", starting one unit in misses the first start tag, so the second
    // reference is the one reported.
    const Case cases[] = {
        {"usual", usual, 0, true, FIELD_REF, true, 4154, "Gen_1", after(usual, "</Reference>")},
        {"spaced, with a relationship name", spaced, 0, true, SCRIPT_REF, true, 7, "Other File",
         spaced.size()},
        {"a type not loaded ahead", relationship, 0, true, NO_REF, false, 0, "Gen_1",
         relationship.size()},
        {"nested element", nested, 0, true, NO_REF, false, 0, "", start_tag},
        {"runs past the end", cut, 0, true, NO_REF, false, 0, "", start_tag},
        {"child closed by another name", other_end, 0, true, NO_REF, false, 0, "", start_tag},
        {"negative ID", negative, 0, true, FIELD_REF, false, 0, "A", negative.size()},
        {"entity in the file name", entity, 0, true, LAYOUT_REF, true, 12, "Bob&apos;s",
         entity.size()},
        {"no reference", none, 0, false, NO_REF, false, 0, "", none.size()},
        {"start tag cut by the end", start_cut, 0, false, NO_REF, false, 0, "", start_cut.size()},
        {"the second from its start", two, 1, true, SCRIPT_REF, true, 2, "B", two.size()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string chars = waiting(c.text);
        ReferenceAhead found;
        // The limit is c.text.size(), not chars.size(), so the padding never counts as report
        // text.
        EXPECT_EQ(next_reference_ahead(chars.data(), c.from, c.text.size(), found), c.found);
        EXPECT_EQ(found.ref_type, c.type);
        EXPECT_EQ(found.id_read, c.id_read);
        // When id_read is false the id value is not compared.
        if (c.id_read) {
            EXPECT_EQ(found.id, c.id);
        }
        EXPECT_EQ(found.file_name, c.file);
        EXPECT_EQ(found.end, c.end);
    }
}

// ReferenceTargetsTest supplies the files and objects named in the cases (alpha, beta, total,
// own_field, lay, scr).
class LookaheadTest : public ReferenceTargetsTest {
  protected:
    // Puts the input slice size back to 0 before the base teardown, so a slice size set by one
    // test does not carry into later streams.
    void TearDown() override {
        set_xml_input_slice_bytes(0);
        ReferenceTargetsTest::TearDown();
    }

    // Holds the written reports for the life of the test.
    TempFolder folder;
};

TEST_F(LookaheadTest, MembersAreStoredAndResolvedAsWithoutTheLookahead) {
    // Each reference is read with the stream just after its Type, as the readers see it; the
    // look-ahead then finds it and the ones after it in the waiting characters. References to
    // objects that exist, to IDs and files that do not, in either order of ID and FileName.
    struct Case {
        // file_first puts FileName before ID in the report. field, layout and script are the
        // objects resolution should reach, and they are null where the ID or the file does not
        // exist.
        const char* type;
        const char* name;
        const char* id;
        const char* file_name;
        bool file_first;
        FieldObject* field;
        LayoutObject* layout;
        ScriptObject* script;
    };
    // The lower-case "beta" is still expected to reach lay, so the file name is matched without
    // regard to case. ID 4, file Gamma, ID -1 and the entity-named file all resolve to nothing.
    const Case cases[] = {
        {"FIELD_REF", "Total", "5", "Beta", false, total, nullptr, nullptr},
        {"FIELD_REF", "Name", "5", "Alpha", true, own_field, nullptr, nullptr},
        {"LAYOUT_REF", "Entry", "9", "beta", false, nullptr, lay, nullptr},
        {"SCRIPT_REF", "Run", "3", "Beta", true, nullptr, nullptr, scr},
        {"SCRIPT_REF", "Run", "4", "Beta", false, nullptr, nullptr, nullptr},
        {"SCRIPT_REF", "Run", "3", "Gamma", false, nullptr, nullptr, nullptr},
        {"FIELD_REF", "Total", "-1", "Beta", false, nullptr, nullptr, nullptr},
        {"FIELD_REF", "X", "1", "Bob&apos;s", false, nullptr, nullptr, nullptr},
    };
    // All references go into one Script element, each followed by a Chunk. The stream therefore
    // has to pass one reference to reach the next.
    std::string report = "<Script>";
    for (const Case& c : cases) {
        report += std::string("<Reference><Type>") + c.type + "</Type><Name>" + c.name + "</Name>";
        const std::string id = std::string("<ID>") + c.id + "</ID>";
        const std::string file = std::string("<FileName>") + c.file_name + "</FileName>";
        report += (c.file_first ? file + id : id + file) + "</Reference><Chunk>; </Chunk>";
    }
    report += "</Script>";
    const std::string path = folder / "refs.xml";
    // The report is written as UTF-16. The stream reads it in code units, so every index below
    // counts units, not bytes.
    ASSERT_TRUE(write_utf16_file(path, report));
    XmlInputStream stream;
    ASSERT_TRUE(open_xml_input(stream, path));
    std::uint16_t first = 0;
    ASSERT_TRUE(stream.peek(first)); // fills the buffer: the whole report waits

    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.id + " " + c.file_name);
        // Earlier references have already been passed, so the first "</Type>" still waiting
        // belongs to the current case.
        const std::size_t type_end = stream.waiting_chars().find("</Type>");
        ASSERT_NE(type_end, std::string_view::npos);
        // 7 is the length of "</Type>". This leaves the stream just after the Type end tag of the
        // current reference.
        stream.pass_units(type_end + 7);
        ObjectRef plain;
        ObjectRef read;
        // Stores the same member twice. plain gets it without a stream. read gets it through the
        // stream, where the look-ahead may fill members from the waiting characters, with alpha as
        // the file being read.
        const auto set = [&](const char* child, const char* text) {
            set_reference_member(plain, child, text);
            take_reference_member(stream, read, child, text, alpha);
        };
        set("Type", c.type);
        set("Name", c.name);
        if (c.file_first)
            set("FileName", c.file_name);
        set("ID", c.id);
        if (!c.file_first)
            set("FileName", c.file_name);
        // Every stored member must match what plain received, whatever the look-ahead filled in
        // early.
        EXPECT_EQ(read.ref_type, plain.ref_type);
        EXPECT_EQ(read.Name, plain.Name);
        EXPECT_EQ(read.ID, plain.ID);
        EXPECT_EQ(read.FileName, plain.FileName);
        // Taking members resolves nothing. A target appears only after resolve_reference.
        EXPECT_EQ(read.target_file, nullptr);
        resolve_reference(read, alpha);
        EXPECT_EQ(read.field_node, c.field);
        EXPECT_EQ(read.layout_node, c.layout);
        EXPECT_EQ(read.script_node, c.script);
    }
}

TEST_F(LookaheadTest, LooksAheadFromEveryPlaceOfTheStreamAndSliceWithoutHarm) {
    // A member stored at every unit of a report, read whole and in slices so small that the
    // references run past the ends of the buffer: the look-ahead reads only what waits, and what
    // is stored is the same.
    std::string report;
    // Six identical steps, each with three references, one of them without a Name.
    for (int i = 0; i < 6; ++i) {
        report += "<Step><Reference><Type>FIELD_REF</Type><Name>Total</Name><ID>5</ID>"
                  "<FileName>Beta</FileName></Reference><Reference><Type>SCRIPT_REF</Type>"
                  "<ID>3</ID><FileName>Beta</FileName></Reference>"
                  "<Reference><Type>LAYOUT_REF</Type><ID>9</ID><FileName>Alpha</FileName>"
                  "</Reference></Step>";
    }
    const std::string path = folder / "steps.xml";
    ASSERT_TRUE(write_utf16_file(path, report));
    // The fixture returns to slice 0 after each test. Thirty bytes hold 15 two-byte units, fewer
    // than one reference needs, so references straddle buffer refills.
    for (const std::size_t slice : {std::size_t{0}, std::size_t{64}, std::size_t{30}}) {
        SCOPED_TRACE(slice);
        set_xml_input_slice_bytes(slice);
        XmlInputStream stream;
        ASSERT_TRUE(open_xml_input(stream, path));
        std::uint16_t unit = 0;
        std::size_t units = 0;
        // After each unit the stream may stand anywhere, even mid-tag. The members set explicitly
        // must come out unchanged whatever the look-ahead sees there.
        while (stream.get(unit)) {
            ++units;
            ObjectRef ref;
            take_reference_member(stream, ref, "Type", "SCRIPT_REF", beta);
            take_reference_member(stream, ref, "Name", "Run", beta);
            ASSERT_EQ(ref.ref_type, SCRIPT_REF);
            ASSERT_EQ(ref.Name, "Run");
        }
        // The report is ASCII, so one unit per character means the look-ahead consumed no unit
        // that get() would otherwise have returned.
        EXPECT_EQ(units, report.size());
        // Closes the stream before the next slice size opens the file again.
        close_xml_input(stream);
    }
}

} // namespace
} // namespace qv::test

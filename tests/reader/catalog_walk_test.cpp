// The catalog walk: member elements found at any depth inside the catalog, other tags passed over,
// and the first closing tag of the catalog's name ending the catalog.

#include "diagnostics/program_state.h"
#include "reader/catalog_walk.h"
#include "tests/support/temp_folder.h"
#include "tests/support/utf16_fixture.h"
#include "xml/tag_reader.h"
#include "xml/xml_input_stream.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qv::test {
namespace {

TEST(CatalogWalk, FindsMembersAtAnyDepthAndEndsAtTheFirstClosingTagOfTheCatalogsName) {
    reset_program_state();
    TempFolder folder;
    const std::string path = folder / "catalog.xml";
    ASSERT_TRUE(write_utf16_file(
        path, "<ScriptCatalog>"
              "<Script><Name>A</Name><ID>1</ID><Step><Command>x</Command></Step></Script>"
              "<Other><Script><ID>2</ID><Name>B</Name></Script></Other>"
              "<ScriptCatalog><Script><Name>C</Name><ID>3</ID></Script></ScriptCatalog>"
              "<Script><Name>D</Name><ID>4</ID></Script></ScriptCatalog><After>"));
    XmlInputStream stream;
    ASSERT_TRUE(open_xml_input(stream, path));
    TagKind kind = NO_TAG;
    std::string tag;
    ASSERT_TRUE(read_tag(stream, kind, tag)); // the catalog's start tag

    std::vector<std::string> read;
    std::string name;
    std::int64_t id = 0;
    while (next_catalog_element(stream, "ScriptCatalog", "Script", IdCheck::quiet, name, id))
        read.push_back(name + "/" + std::to_string(id));
    // The start tag named like the catalog is passed over; the closing tag after C ends the walk.
    EXPECT_EQ(read, (std::vector<std::string>{"A/1", "B/2", "C/3"}));
    ASSERT_TRUE(read_tag(stream, kind, tag));
    EXPECT_EQ(kind, OPEN_TAG);
    EXPECT_EQ(tag, "Script");
}

TEST(CatalogWalk, ReadsNameAndIdWhateverTheirFormAndPlace) {
    // The tag read after the first element's Name and ID shows where the walk stopped; the rest
    // of the catalog is read after it.
    const struct {
        const char* what;
        std::string element; // inside <FieldCatalog>, before "<After/></FieldCatalog><End/>"
        std::vector<std::string> read;
        std::string after; // the tag the stream gives after the first element's Name and ID
    } cases[] = {
        {"plain, Name first",
         "<Field><Name>Amount</Name><ID>12</ID><X/></Field>",
         {"Amount/12"},
         "X"},
        {"ID first", "<Field><ID>7</ID><Name>Qty</Name><X/></Field>", {"Qty/7"}, "X"},
        {"line ends and indentation",
         "<Field>\r\n    <Name> a b </Name>\r\n    <ID>3</ID></Field>",
         {" a b /3"},
         "Field"},
        {"apostrophe decoded, markup entities kept",
         "<Field><Name>O&apos;Hara &amp; Co</Name><ID>4</ID></Field>",
         {"O'Hara &amp; Co/4"},
         "Field"},
        // A tag's name is everything between its brackets: these are other tags.
        {"attributes on the tags: dropped",
         "<Field><Name lang=\"en\">N</Name><ID kind=\"x\">5</ID></Field>",
         {},
         "End"},
        {"other tags before them",
         "<Field><Type>T</Type><Sub><Name>Deep</Name></Sub><ID>6</ID>"
         "</Field>",
         {"Deep/6"},
         "Field"},
        {"IDs of 18 and 19 digits, zeros in front, a sign, spaces",
         "<Field><Name>A</Name><ID>123456789012345678</ID></Field>"
         "<Field><Name>B</Name><ID>1234567890123456789</ID></Field>"
         "<Field><Name>C</Name><ID>007</ID></Field>"
         "<Field><Name>D</Name><ID>-12</ID></Field>"
         "<Field><Name>E</Name><ID> 42 </ID></Field>",
         {"A/123456789012345678", "B/1234567890123456789", "C/7", "D/-12", "E/42"},
         "Field"},
        {"empty name", "<Field><Name></Name><ID>8</ID></Field>", {"/8"}, "Field"},
        {"a second Name before the ID",
         "<Field><Name>A</Name><Name>B</Name><ID>9</ID></Field>",
         {"B/9"},
         "Field"},
        {"no ID: dropped, and the catalog ends", "<Field><Name>Lost</Name></Field>", {}, "End"},
        {"a wide character in the name",
         "<Field><Name>Gr\xC3\xBC\xC3\x9F</Name><ID>10</ID></Field>",
         {"Gr&#252;&#223;/10"},
         "Field"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reset_program_state();
        TempFolder folder;
        const std::string path = folder / "catalog.xml";
        ASSERT_TRUE(
            write_utf16_file(path, "<FieldCatalog>" + c.element + "<After/></FieldCatalog><End/>"));
        XmlInputStream stream;
        ASSERT_TRUE(open_xml_input(stream, path));
        TagKind kind = NO_TAG;
        std::string tag;
        ASSERT_TRUE(read_tag(stream, kind, tag));
        std::vector<std::string> read;
        std::string name;
        std::int64_t id = 0;
        if (next_catalog_element(stream, "FieldCatalog", "Field", IdCheck::report, name, id)) {
            read.push_back(name + "/" + std::to_string(id));
            ASSERT_TRUE(read_tag(stream, kind, tag));
            EXPECT_EQ(tag, c.after);
            while (next_catalog_element(stream, "FieldCatalog", "Field", IdCheck::report, name, id))
                read.push_back(name + "/" + std::to_string(id));
        } else {
            ASSERT_TRUE(read_tag(stream, kind, tag));
            EXPECT_EQ(tag, c.after);
        }
        EXPECT_EQ(read, c.read);
    }
}

} // namespace
} // namespace qv::test

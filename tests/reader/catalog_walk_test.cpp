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

} // namespace
} // namespace qv::test

// The small builders of "Summary.xml": object blocks, page URLs and fatal-error descriptions.
#include "tests/xmlout/xmlout_fixture.h"
#include "xmlout/fatal_errors.h"
#include "xmlout/object_blocks.h"
#include "xmlout/object_urls.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

TEST_F(XmlOutTest, ObjectBlockOfEachKind) {
    FmpFile* file = list_file("F", 3);
    FieldObject* field = nullptr;
    for (int i = 1; i <= 3; ++i)
        field = add_field(file, "Client's Name", 9 + i, "Txt");
    // After three add_field calls the last field's custom_order is 3, and that is its qvid, while
    // its id is 9 + 3 = 12.
    ASSERT_EQ(field->custom_order, 3);
    // Names are escaped: an apostrophe becomes &apos; and quotes become &quot;, while the existing
    // &amp; and &#233; are kept. An empty name gives an empty element.
    EXPECT_EQ(xml_object_block_field(field),
              "<type>field</type>\n<id>12</id>\n<qvid>3</qvid>\n<name>Client&apos;s Name</name>\n");
    EXPECT_EQ(xml_object_block_relation(add_relation(file, "R \"&amp;\" &#233;", 0)),
              "<type>relation</type>\n<id>0</id>\n<qvid>1</qvid>\n<name>R &quot;&amp;&quot; "
              "&#233;</name>\n");
    EXPECT_EQ(xml_object_block_script(add_script(file, "", 5)),
              "<type>script</type>\n<id>5</id>\n<qvid>1</qvid>\n<name></name>\n");
    EXPECT_EQ(xml_object_block_layout(add_layout(file, "L", 7)),
              "<type>layout</type>\n<id>7</id>\n<qvid>1</qvid>\n<name>L</name>\n");
}

TEST_F(XmlOutTest, ObjectBlockOfANullOrForeignNodeIsTheMarker) {
    FmpFile* file = list_file("F", 1);
    LayoutObject* layout = add_layout(file, "L", 1);
    const std::string marker = "\nINVALID_OBJECT_POINTER\n";
    EXPECT_EQ(marker.size(), 24u);
    // A layout passed to the script, field or relation builder and a null passed to the layout
    // builder all give the same 24-character marker instead of a block.
    EXPECT_EQ(xml_object_block_script(layout), marker);
    EXPECT_EQ(xml_object_block_field(layout), marker);
    EXPECT_EQ(xml_object_block_relation(layout), marker);
    EXPECT_EQ(xml_object_block_layout(nullptr), marker);
}

TEST_F(XmlOutTest, PageUrlsNameTheDetailsPanelInTheObjectsFileFolder) {
    FmpFile* file3 = list_file("Three", 3);
    FmpFile* file2 = list_file("Two", 2);
    FmpFile* file10 = list_file("Ten", 10);
    FmpFile* master = list_file("One", 1);
    FmpFile* related = list_file("Four", 4);
    FieldObject* field = nullptr;
    for (int i = 1; i <= 12; ++i)
        field = add_field(file3, "F", i, "Txt");
    ScriptObject* script = nullptr;
    for (int i = 1; i <= 7; ++i)
        script = add_script(file2, "S", i);
    LayoutObject* layout = nullptr;
    for (int i = 1; i <= 105; ++i)
        layout = add_layout(file10, "L", i);
    add_relation(master, "a", 1);
    RelationObject* relation = add_relation(master, "b", 2);
    relation->related_file = related;

    // Each loop leaves its last object with equal id and order (12, 7, 105). The folder and prefix
    // number are the one passed to list_file, not the file's place in the list: File_10, although
    // Ten is listed third.
    EXPECT_EQ(xml_object_url_field(field), "<url>/File_3/Field/f3_F12_D.html</url>\n");
    EXPECT_EQ(xml_object_url_script(script), "<url>/File_2/Script/f2_S7_D.html</url>\n");
    // The relation's page is in its own file 1, not in the related file 4, and its number is 2
    // because it is the second relation.
    EXPECT_EQ(xml_object_url_relation(relation), "<url>/File_1/Relation/f1_R2_D.html</url>\n");
    EXPECT_EQ(xml_object_url_layout(layout), "<url>/File_10/Layout/f10_L105_D.html</url>\n");
}

TEST(FatalErrorDescription, CodesNameTheirMarkersAndAnythingElseIsOther) {
    const struct {
        int code;
        const char* description;
    } cases[] = {
        {0, "&lt;unknown&gt;"},
        {1, "&lt;File Missing&gt;"},
        {2, "&lt;Field Missing&gt;"},
        {3, "&lt;Relationship Missing&gt;"},
        {999, "&lt;OTHER FATAL ERROR&gt;"},
        {4, "&lt;OTHER FATAL ERROR&gt;"},
        {-1, "&lt;OTHER FATAL ERROR&gt;"},
    };
    // Codes 0 to 3 each have their own escaped text, while 4, 999 and -1 all fall to the other
    // text.
    for (const auto& c : cases)
        EXPECT_EQ(fatal_error_description(c.code), c.description) << c.code;
}

} // namespace
} // namespace qv::test

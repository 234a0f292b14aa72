// "Objects.xml": the whole document for the hand-built project, the empty project and the file
// head.
#include "tests/xmlout/xmlout_fixture.h"
#include "xmlout/objects_elements.h"
#include "xmlout/objects_xml.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

// In this expected text the named entries of each list run in name order ignoring case (Alpha
// before beta, "Client's Name" before Name, alpha before Zed), not in qvid order. The separator
// script is written as an empty element with separator="yes". The relation with err 1 shows the
// fallback texts for a missing related file and match field.
const char* const shop_objects_xml = R"(<?xml version="1.0"?>
<quorvane_objects xmlns="http://www.example.com/quorvane/objects">
<reportname>Shop&apos;s Demo</reportname>

<file name="Alpha" qvid="2">
<fields>
<field id="2" qvid="2">
<name>Client&apos;s Name</name>
<sort>2</sort>
<type>cNum</type>
<err>0</err>
<usedby>0</usedby>
<uses>1</uses>
<setby>0</setby>
</field>

<field id="10" qvid="1">
<name>Name</name>
<sort>1</sort>
<type>Txt</type>
<err>0</err>
<usedby>2</usedby>
<uses>0</uses>
<setby>1</setby>
</field>

</fields>

<relations>
<rel id="41" qvid="2">
<name>alpha</name>
<sort>2</sort>
<err>0</err>
<usedby>1</usedby>
<fromfield_id>10</fromfield_id>
<fromfieldname>Name</fromfieldname>
<tofile>1</tofile>
<tofilename>beta</tofilename>
<tofieldid>1</tofieldid>
<tofieldname>Key</tofieldname>
</rel>

<rel id="40" qvid="1">
<name>Zed</name>
<sort>1</sort>
<err>1</err>
<usedby>0</usedby>
<fromfield_id>0</fromfield_id>
<fromfieldname>lost.fp5: Gone</fromfieldname>
<tofile>0</tofile>
<tofilename>RELATED FILE ERR</tofilename>
<tofieldid>0</tofieldid>
<tofieldname>RELATED MATCH FLD ERR</tofieldname>
</rel>

</relations>

<layouts>
<layout id="5" qvid="1">
<name>Main</name>
<sort>1</sort>
<err>1</err>
<usedby>1</usedby>
<uses>1</uses>
</layout>

</layouts>

<scripts>
<script id="3" qvid="2" separator="yes">
</script>

<script id="7" qvid="1">
<name>Run</name>
<sort>1</sort>
<err>2</err>
<usedby>0</usedby>
<uses>1</uses>
<sets>1</sets>
</script>

</scripts>

</file>

<file name="beta" qvid="1">
<fields>
<field id="1" qvid="1">
<name>Key</name>
<sort>1</sort>
<type>gTxt</type>
<err>0</err>
<usedby>1</usedby>
<uses>0</uses>
<setby>0</setby>
</field>

</fields>

<relations>
</relations>

<layouts>
</layouts>

<scripts>
<script id="9" qvid="1">
<name>Beta&apos;s Job</name>
<sort>1</sort>
<err>0</err>
<usedby>0</usedby>
<uses>0</uses>
<sets>0</sets>
</script>

</scripts>

</file>

</quorvane_objects>
)";

TEST_F(XmlOutTest, ObjectsXmlOfTheShopProjectIsExact) {
    build_shop_project();
    write_objects_xml();
    // crlf turns the expected \n ends into \r\n to match the written file, and building this
    // project raises no error.
    EXPECT_EQ(folder.read("Objects.xml"), crlf(shop_objects_xml));
    EXPECT_EQ(error_count, 0);
}

TEST_F(XmlOutTest, ObjectsXmlWithoutFilesHasOnlyItsFrame) {
    project_title = "P";
    write_objects_xml();
    // With no files, only the head, the report name with one blank line after it, and the closing
    // tag are written.
    EXPECT_EQ(folder.read("Objects.xml"),
              crlf("<?xml version=\"1.0\"?>\n"
                   "<quorvane_objects xmlns=\"http://www.example.com/quorvane/objects\">\n"
                   "<reportname>P</reportname>\n\n"
                   "</quorvane_objects>\n"));
}

TEST_F(XmlOutTest, ObjectsXmlReplacesAnEarlierFile) {
    // Any Q left over from the earlier 5000-byte text would show the old file was not fully
    // replaced.
    folder.write("Objects.xml", std::string(5000, 'Q'));
    write_objects_xml();
    EXPECT_EQ(folder.read("Objects.xml").find('Q'), std::string::npos);
}

TEST_F(XmlOutTest, FileHeadOfARecordAndOfAnythingElse) {
    FmpFile* file = list_file("O'Brien &amp; Co", 12);
    // The name is escaped but its existing &amp; is kept, and qvid is the number given to
    // list_file.
    EXPECT_EQ(xml_file_head(file), "<file name=\"O&apos;Brien &amp; Co\" qvid=\"12\">\n");
    EXPECT_EQ(xml_file_head(nullptr), "\nINVALID_FILE_POINTER\n");
    FmpFile* not_a_file = list_file("X", 13);
    // Any class code other than FILE_RECORD_CLASS gives the same marker as a null. The code is set
    // back afterward so the listed file is a file record again.
    not_a_file->class_code = 222;
    EXPECT_EQ(xml_file_head(not_a_file), "\nINVALID_FILE_POINTER\n");
    not_a_file->class_code = FILE_RECORD_CLASS;
}

TEST_F(XmlOutTest, RelationWithItsRelatedFileButWithoutTheMatchField) {
    FmpFile* master = list_file("M", 1);
    FmpFile* related = list_file("O'Hara", 2);
    RelationObject* relation = add_relation(master, "r", 3);
    relation->related_file = related;
    relation->related_match_text = "O'Hara: Gone";
    // write_xml_relation writes into xml_output_text, which is emptied first so only this relation
    // is compared.
    xml_output_text.clear();
    write_xml_relation(relation);
    // With the related file set but no match field, the from side falls back to id 0 and "PARENT
    // MATCH FLD ERR", and tofile is the related file's number 2. The to-field name is
    // related_match_text, escaped, and err stays 0.
    EXPECT_EQ(xml_output_text,
              "<rel id=\"3\" qvid=\"1\">\n<name>r</name>\n<sort>1</sort>\n<err>0</err>\n"
              "<usedby>0</usedby>\n<fromfield_id>0</fromfield_id>\n"
              "<fromfieldname>PARENT MATCH FLD ERR</fromfieldname>\n<tofile>2</tofile>\n"
              "<tofilename>O&apos;Hara</tofilename>\n<tofieldid>0</tofieldid>\n"
              "<tofieldname>O&apos;Hara: Gone</tofieldname>\n</rel>\n\n");
}

} // namespace
} // namespace qv::test

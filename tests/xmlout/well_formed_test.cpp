// Both documents stay well-formed XML for a project with awkward texts, read through the real
// project reader and both passes: no project title, "&", "<" and bytes 128-255 in the "--CUSTOM--"
// values, a search term holding "<" and "&", non-ASCII characters (one beyond U+FFFF, one lone
// surrogate) and markup characters in object and file names.
#include "diagnostics/program_state.h"
#include "project/project_reader.h"
#include "reader/pass1.h"
#include "reader/pass2.h"
#include "settings/program_sets.h"
#include "settings/run_state.h"
#include "tests/support/utf16_fixture.h"
#include "tests/xmlout/xmlout_fixture.h"
#include "xmlout/objects_xml.h"
#include "xmlout/summary_xml.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace qv::test {
namespace {

// Builds the project text read by read_project_file, with CR LF line ends. The Caf&#233; file name
// mixes a reference with a raw "&" and "<". The --CUSTOM-- values hold raw bytes 128-255, and
// there is no Project line, so the title falls back to no_project_title. The two --XMLINPUT--
// names are read from XMLinputPath.
std::string project_file(const std::string& folder) {
    return "--BEGIN--\r\n"
           "--ENVIRONMENT--\r\n"
           "ReportRoot: " +
           folder +
           "/root\r\n"
           "XMLinputPath: " +
           folder +
           "/\r\n"
           "\r\n"
           "--FILES--\r\n"
           "Caf&#233; & <Co>\r\n"
           "Plain\r\n"
           "\r\n"
           "--CUSTOM--\r\n"
           "Client: O'Brien & Sons <\xe9\x80\x81\x9d\xff>\r\n"
           "Programmer: \"Pat\" \xab\xbb\r\n"
           "Comments: 1 < 2 && 3 > 2\r\n"
           "Version: \xa9 2024\r\n"
           "Date: 2024-05-01\r\n"
           "\r\n"
           "--OPTIONS--\r\n"
           "SCR_ERR: yes\r\n"
           "FILE_MISSG: yes\r\n"
           "\r\n"
           "--SEARCH--\r\n"
           "a<b & c\r\n"
           "Name\r\n"
           "caf\xe9 & it's\r\n"
           "&lt;now\r\n"
           "\r\n"
           "--HTML_OPTIONS--\r\n"
           "\r\n"
           "--XMLINPUT--\r\n"
           "cafe.xml\r\n"
           "plain.xml\r\n"
           "\r\n";
}

// The first part of cafe.xml: a name beyond U+FFFF, a calculation that refers to a field that does
// not exist, and a name holding escaped markup.
const char* const cafe_head =
    "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<FMPReport>\n<File>\n"
    "<Name>Caf\u00e9 &amp; &lt;Co&gt;</Name>\n"
    "<FieldCatalog>\n"
    "<Field><Name>Prix "
    "\u20ac</Name><ID>1</ID><DataType>NUMBER</DataType><FieldType>NORMAL</FieldType></Field>\n"
    "<Field><Name>\U0001F600 R&amp;D it&apos;s Name</Name><ID>2</ID><DataType>TEXT</DataType>"
    "<FieldType>CALCULATED</FieldType><Calculation><Chunk>Upper ( "
    "</Chunk><Reference><Type>FIELD_REF</Type>"
    "<Name>Gone</Name><ID>99</ID><FileName>Caf\u00e9 &amp; &lt;Co&gt;</FileName></Reference>"
    "<Chunk> ) &amp; &lt;Field Missing&gt;</Chunk></Calculation></Field>\n"
    "<Field><Name>Lone ";
// A lone high surrogate stands here in the report.
const char* const cafe_rest =
    " half</Name><ID>3</ID><DataType>TEXT</DataType><FieldType>NORMAL</FieldType></Field>\n"
    "</FieldCatalog>\n"
    "<RelationCatalog>\n"
    "<Relation><Name>to Plain "
    "&lt;1&gt;</Name><ID>1</ID><ParentField><Reference><Type>FIELD_REF</Type>"
    "<Name>Prix \u20ac</Name><ID>1</ID><FileName>Caf\u00e9 &amp; "
    "&lt;Co&gt;</FileName></Reference></ParentField>"
    "<ChildField><Reference><Type>FIELD_REF</Type><Name>Name</Name><ID>1</ID><FileName>Plain</"
    "FileName>"
    "</Reference></ChildField></Relation>\n"
    "<Relation><Name>lost \"one\"</Name><ID>2</ID><ParentField><Reference><Type>FIELD_REF</Type>"
    "<Name>Nope</Name><ID>77</ID><FileName>Else &amp; "
    "&lt;where&gt;</FileName></Reference></ParentField>"
    "<ChildField><Reference><Type>FIELD_REF</Type><Name>X</Name><ID>1</ID><FileName>Else &amp; "
    "&lt;where&gt;</FileName>"
    "</Reference></ChildField></Relation>\n"
    "</RelationCatalog>\n"
    "<LayoutCatalog>\n<Layout><Name>\u00c9cran</Name><ID>1</ID></Layout>\n</LayoutCatalog>\n"
    "<ScriptCatalog>\n"
    "<Script><Name>Go &lt;now&gt;</Name><ID>1</ID>"
    "<Step><Command>Set Field</Command><Chunk>[ "
    "</Chunk><Reference><Type>FIELD_REF</Type><Name>Missing</Name>"
    "<ID>50</ID><FileName>Nowhere</FileName></Reference><Chunk> ]</Chunk></Step></Script>\n"
    "<Script><Name>\u2014</Name><ID>2</ID></Script>\n"
    "</ScriptCatalog>\n"
    "</File>\n</FMPReport>\n";

// The second listed file; its field 1 "Name" is the child field of Caf&#233;'s first relationship.
const char* const plain_report =
    "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<FMPReport>\n<File>\n<Name>Plain</Name>\n"
    "<FieldCatalog>\n"
    "<Field><Name>Name</Name><ID>1</ID><DataType>TEXT</DataType><FieldType>NORMAL</FieldType></"
    "Field>\n"
    "</FieldCatalog>\n"
    "</File>\n</FMPReport>\n";

// Returns the shell status of xmllint --noout, which is 0 only when the file parses; its messages
// are merged into the same output.
int xmllint(const std::string& path) {
    const std::string command = "xmllint --noout '" + path + "' 2>&1";
    return std::system(command.c_str());
}

// Runs the real reader in the temp folder and restores the process state on both sides, so the
// globals the reader fills cannot leak into other tests.
class AwkwardProject : public XmlOutTest {
  protected:
    std::string saved_cwd;

    void SetUp() override {
        XmlOutTest::SetUp();
        // The reader fills process-wide state, so it is cleared before the read as well as after
        // it.
        reset_program_state();
        // getcwd with a null buffer allocates the text, which is freed after copying; "/" stands
        // in if the call fails.
        char* cwd = ::getcwd(nullptr, 0);
        saved_cwd = cwd != nullptr ? cwd : "/";
        std::free(cwd);
        // open_project_file must find the Quorvane_dat.tab written into the temp folder, so the
        // test works from there.
        ASSERT_EQ(::chdir(folder.path().c_str()), 0);
    }
    void TearDown() override {
        reset_program_state();
        // The working folder is restored before the base TearDown runs.
        ASSERT_EQ(::chdir(saved_cwd.c_str()), 0);
        XmlOutTest::TearDown();
    }

    // The engine's order: project file, pass 1 over the listed reports, pass 2 over every file,
    // reference counting.
    void read_project() {
        // ReportRoot points at this folder, and both writers fail to open their documents if it is
        // missing.
        folder.make_folder("root");
        folder.write("Quorvane_dat.tab", project_file(folder.path()));
        ASSERT_TRUE(write_bytes_file(
            folder / "cafe.xml", utf16le(cafe_head) + utf16_units({0xD83D}) + utf16le(cafe_rest)));
        ASSERT_TRUE(write_utf16_file(folder / "plain.xml", plain_report));

        open_project_file();
        read_project_file();
        // Each pass number is set before its pass runs.
        pass_number = 1;
        std::string report;
        // Each --XMLINPUT-- name is joined to the XMLinputPath value to give the report to read.
        while (next_xml_input_name(report))
            read_xml_objects((xml_input_path + report).c_str(), report);
        close_project_file();
        pass_number = 2;
        walk_files(file_tree_root, read_xml_details);
        walk_files(file_tree_root, count_file_references);
        // The step total is copied here as the engine does; build_shop_project sets
        // report_steps_total by hand instead.
        report_steps_total = steps_read;
    }
};

TEST_F(AwkwardProject, BothDocumentsAreWellFormed) {
    read_project();
    // The two --FILES-- lines must give two file records.
    ASSERT_EQ(file_record_count, 2);
    ASSERT_EQ(project_title, "&lt;no project title&gt;");

    write_objects_xml();
    write_summary_xml();
    const std::string objects = folder / "root/Objects.xml";
    const std::string summary = folder / "root/Summary.xml";
    // When xmllint fails, the document text is printed to show the fault.
    EXPECT_EQ(xmllint(objects), 0) << read_file(objects);
    EXPECT_EQ(xmllint(summary), 0) << read_file(summary);

    const std::string o = read_file(objects);
    const std::string s = read_file(summary);
    EXPECT_NE(o.find("<reportname>&lt;no project title&gt;</reportname>"), std::string::npos);
    // The reference &#233; in the listed name is kept, while the raw "&" and "<" are escaped.
    EXPECT_NE(o.find("<file name=\"Caf&#233; &amp; &lt;Co&gt;\" qvid=\"1\">"), std::string::npos);
    EXPECT_NE(o.find("<name>&#128512; R&amp;D it&apos;s Name</name>"), std::string::npos);
    // The lone surrogate comes out as U+FFFD.
    EXPECT_NE(o.find("<name>Lone &#65533; half</name>"), std::string::npos);
    // The raw bytes 0xE9, 0x80 and 0xFF become references, while 0x81 and 0x9D are expected as
    // $129$157.
    EXPECT_NE(
        s.find("<client>O&apos;Brien &amp; Sons &lt;&#233;&#8364;$129$157&#255;&gt;</client>"),
        std::string::npos);
    EXPECT_NE(s.find("<programmer>&quot;Pat&quot; &#171;&#187;</programmer>"), std::string::npos);
    EXPECT_NE(s.find("<version>&#169; 2024</version>"), std::string::npos);
    EXPECT_NE(s.find("<term>a&lt;b &amp; c</term>"), std::string::npos);
    EXPECT_NE(s.find("<term>caf&#233; &amp; it&apos;s</term>"), std::string::npos);
    EXPECT_NE(s.find("<term>&lt;now</term>"), std::string::npos);
    // Every line ends in CR LF.
    for (const std::string* text : {&o, &s})
        for (std::size_t i = text->find('\n'); i != std::string::npos; i = text->find('\n', i + 1))
            ASSERT_TRUE(i > 0 && (*text)[i - 1] == '\r');
}

} // namespace
} // namespace qv::test

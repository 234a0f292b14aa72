// "Summary.xml": the whole document for the hand-built project, the project totals, the obsolete
// counts written then reset, the analysis time, and a project without files or search terms.
#include "diagnostics/clock.h"
#include "settings/run_timing.h"
#include "settings/tables.h"
#include "tests/xmlout/xmlout_fixture.h"
#include "xmlout/fatal_errors.h"
#include "xmlout/summary_xml.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

// The expected Summary.xml up to the analysis duration; the duration text changes from run to run,
// so the test splices total_time_text between this head and shop_summary_rest. The totals add up
// the hand-built counts: fields 3 is Alpha's 2 plus beta's 1, and steps 4 is report_steps_total.
// The client "A &amp; B" is kept as written, while the apostrophe in "Shop's Demo" becomes &apos;.
const char* const shop_summary_head = R"(<?xml version="1.0"?>
<quorvane_summary xmlns="http://www.example.com/quorvane/summary">
<projectinfo>
<client>A &amp; B</client>
<project>Shop&apos;s Demo</project>
<programmer>Pat</programmer>
<comments></comments>
<version>1.0</version>
</projectinfo>

<analysissummary>
<date>2024-05-01</date>
<files>2</files>
<scripts>2</scripts>
<scriptsteps>4</scriptsteps>
<fields>3</fields>
<relations>2</relations>
<layouts>1</layouts>
<fields_on_layouts>3</fields_on_layouts>
<quorvane_engine_version>Version 2.1w</quorvane_engine_version>
<analysis_duration>)";

// The rest of the expected document, with Alpha before beta. Alpha's errorcount 4 is its four
// SCR_ERR occurrences, and warningcount 3 is its FILE_MISSG occurrence plus the two in category 8;
// the five FOUND_IT occurrences count in neither. Each fatal description is wrapped in &lt;&gt;,
// and code 999 gets the catch-all text. Object URLs are built from the file number and the
// object's qvid: field 10, created first in file 2, has qvid 1 and /File_2/Field/f2_F1_D.html. A
// term found nowhere still gets a search element, with count 0 and no file.
const char* const shop_summary_rest = R"(</analysis_duration>
</analysissummary>

<file name="Alpha" qvid="2">
<structure>
<fieldcount>2</fieldcount>
<scriptcount>2</scriptcount>
<relationcount>2</relationcount>
<layoutcount>1</layoutcount>
<scriptstepcount>4</scriptstepcount>
<fieldonlayoutcount>3</fieldonlayoutcount>
</structure>

<analysis>
<errorcount>4</errorcount>
<warningcount>3</warningcount>
<obsoletecount>2</obsoletecount>
<dependencyfilecount>0</dependencyfilecount>
<dependencyreferencecount>0</dependencyreferencecount>
</analysis>

<fatalerrors>
<error>
<type>script</type>
<id>7</id>
<qvid>1</qvid>
<name>Run</name>
<errorcode>1</errorcode>
<description>&lt;File Missing&gt;</description>
</error>

<error>
<type>script</type>
<id>7</id>
<qvid>1</qvid>
<name>Run</name>
<errorcode>3</errorcode>
<description>&lt;Relationship Missing&gt;</description>
</error>

<error>
<type>relation</type>
<id>40</id>
<qvid>1</qvid>
<name>Zed</name>
<errorcode>2</errorcode>
<description>&lt;Field Missing&gt;</description>
</error>

<error>
<type>layout</type>
<id>5</id>
<qvid>1</qvid>
<name>Main</name>
<errorcode>999</errorcode>
<description>&lt;OTHER FATAL ERROR&gt;</description>
</error>

</fatalerrors>

<nonrefobjects>
<obj>
<type>script</type>
<id>3</id>
<qvid>2</qvid>
<name>-</name>
</obj>

<obj>
<type>field</type>
<id>2</id>
<qvid>2</qvid>
<name>Client&apos;s Name</name>
</obj>

<obj>
<type>relation</type>
<id>40</id>
<qvid>1</qvid>
<name>Zed</name>
</obj>

</nonrefobjects>

</file>

<file name="beta" qvid="1">
<structure>
<fieldcount>1</fieldcount>
<scriptcount>1</scriptcount>
<relationcount>0</relationcount>
<layoutcount>0</layoutcount>
<scriptstepcount>0</scriptstepcount>
<fieldonlayoutcount>0</fieldonlayoutcount>
</structure>

<analysis>
<errorcount>0</errorcount>
<warningcount>0</warningcount>
<obsoletecount>1</obsoletecount>
<dependencyfilecount>1</dependencyfilecount>
<dependencyreferencecount>1</dependencyreferencecount>
</analysis>

<fatalerrors>
</fatalerrors>

<nonrefobjects>
<obj>
<type>script</type>
<id>9</id>
<qvid>1</qvid>
<name>Beta&apos;s Job</name>
</obj>

</nonrefobjects>

</file>

<searchresults>
<search>
<term>Name</term>
<count>4</count>

<file name="Alpha" qvid="2">
<ref>
<type>field</type>
<id>2</id>
<qvid>2</qvid>
<name>Client&apos;s Name</name>
<obj_reftype>field name</obj_reftype>
<url>/File_2/Field/f2_F2_D.html</url>
</ref>

<ref>
<type>field</type>
<id>2</id>
<qvid>2</qvid>
<name>Client&apos;s Name</name>
<obj_reftype>field calculation</obj_reftype>
<url>/File_2/Field/f2_F2_D.html</url>
</ref>

<ref>
<type>field</type>
<id>10</id>
<qvid>1</qvid>
<name>Name</name>
<obj_reftype>field name</obj_reftype>
<url>/File_2/Field/f2_F1_D.html</url>
</ref>

<ref>
<type>script</type>
<id>7</id>
<qvid>1</qvid>
<name>Run</name>
<obj_reftype>script body</obj_reftype>
<url>/File_2/Script/f2_S1_D.html</url>
</ref>

</file>

</search>

<search>
<term>it&apos;s &lt;a&amp;b&gt;</term>
<count>0</count>

</search>

<search>
<term>lp</term>
<count>1</count>

<file name="Alpha" qvid="2">
<ref>
<type>relation</type>
<id>41</id>
<qvid>2</qvid>
<name>alpha</name>
<url>/File_2/Relation/f2_R2_D.html</url>
</ref>

</file>

</search>

<search>
<term>ai</term>
<count>1</count>

<file name="Alpha" qvid="2">
<ref>
<type>layout</type>
<id>5</id>
<qvid>1</qvid>
<name>Main</name>
<obj_reftype>layout name</obj_reftype>
<url>/File_2/Layout/f2_L1_D.html</url>
</ref>

</file>

</search>

<search>
<term>Job</term>
<count>1</count>

<file name="beta" qvid="1">
<ref>
<type>script</type>
<id>9</id>
<qvid>1</qvid>
<name>Beta&apos;s Job</name>
<obj_reftype>script name</obj_reftype>
<url>/File_1/Script/f1_S1_D.html</url>
</ref>

</file>

</search>

</searchresults>

</quorvane_summary>
)";

// Checks the whole document byte for byte, and that the writer both records the run end and
// formats the duration.
TEST_F(XmlOutTest, SummaryXmlOfTheShopProjectIsExact) {
    build_shop_project();
    // Any leftover count must be replaced, not added to, or Alpha's obsoletecount would not be 2.
    alpha->obsolete_count = 77; // replaced by the count of this run
    // Moving the start back 61,000 ms means the measured time must cover at least that span.
    run_start = clock_ms() - 61'000;
    write_summary_xml();

    EXPECT_EQ(total_time_text, elapsed_time_text(run_start, run_end));
    EXPECT_GE(run_end - run_start, 61'000);
    // The writer ends lines in CR LF, so the LF text of the expected pieces is converted by crlf
    // before comparing.
    EXPECT_EQ(folder.read("Summary.xml"),
              crlf(std::string(shop_summary_head) + total_time_text + shop_summary_rest));
    // Writing the document must report no problem of its own.
    EXPECT_EQ(error_count, 0);
}

// A script with the same fatal error twice gets an `error` element for each, as its count says.
TEST_F(XmlOutTest, RepeatedFatalErrorCodeGivesAnErrorElementEach) {
    // Only the fatal-error block is tested here, so the project needs just one file and one
    // script.
    FmpFile* f = list_file("Alpha", 1);
    ScriptObject* run = add_script(f, "Run", 7);
    // Each call adds a list entry and raises both the script's count and the file's count, so the
    // same code recorded twice counts as two.
    record_fatal(run, 2);
    record_fatal(run, 2);
    // write_xml_fatal_errors appends to summary_file_text, so it is cleared first to leave only
    // this block.
    summary_file_text.clear();
    write_xml_fatal_errors(f);
    const std::string error = "<error>\n<type>script</type>\n<id>7</id>\n<qvid>1</qvid>\n"
                              "<name>Run</name>\n<errorcode>2</errorcode>\n"
                              "<description>&lt;Field Missing&gt;</description>\n</error>\n\n";
    EXPECT_EQ(summary_file_text, "<fatalerrors>\n" + error + error + "</fatalerrors>\n");
}

TEST_F(XmlOutTest, SummaryXmlSetsTotalsAndResetsObsoleteCounts) {
    build_shop_project();
    // A stale total of 1000 would give 1003 if the sum were added to it; the expected 3 shows the
    // totals are computed afresh.
    project_totals[0] = 1000; // left over from an earlier sum
    write_summary_xml();

    EXPECT_EQ(project_totals[0], 3);
    EXPECT_EQ(project_totals[1], 2);
    EXPECT_EQ(project_totals[2], 1);
    EXPECT_EQ(project_totals[3], 3);
    // Written in each file's element (2 and 1 above), then set back to 0 for the HTML report.
    EXPECT_EQ(alpha->obsolete_count, 0);
    EXPECT_EQ(beta->obsolete_count, 0);
    // The per-kind obsolete count is cleared along with each file's count.
    EXPECT_EQ(obsolete_kind_count, 0);
    // Counted again on its own, a file gets the same count.
    count_file_obsolete(alpha);
    // Recounting gives the same 2 that Summary.xml wrote for Alpha, so the reset lost nothing.
    EXPECT_EQ(alpha->obsolete_count, 2);
}

TEST_F(XmlOutTest, NumberOfFilesIsTheNumberOfFileRecords) {
    // "--FILES--" listing A, a, B: two records; the last record created has number 3.
    list_file("A", 1);
    list_file("a", 2);
    list_file("B", 3);
    // Three files were created and numbered up to 3, yet the document must count only the two
    // records.
    ASSERT_EQ(last_file_number, 3);
    write_summary_xml();
    // The element is searched with its CR LF line end, so the count must be the whole value.
    EXPECT_NE(folder.read("Summary.xml").find("<files>2</files>\r\n"), std::string::npos);
}

TEST_F(XmlOutTest, SummaryXmlWithoutFilesOrSearchTerms) {
    // With no_project_title, the project name is written escaped as &lt;no project title&gt;.
    project_title = std::string(no_project_title);
    write_summary_xml();
    // With no files and no terms, every count is 0 and the other project fields are empty, but the
    // engine version, the duration and an empty searchresults element are still written.
    EXPECT_EQ(folder.read("Summary.xml"),
              crlf("<?xml version=\"1.0\"?>\n"
                   "<quorvane_summary xmlns=\"http://www.example.com/quorvane/summary\">\n"
                   "<projectinfo>\n<client></client>\n<project>&lt;no project title&gt;</project>\n"
                   "<programmer></programmer>\n<comments></comments>\n<version></version>\n"
                   "</projectinfo>\n\n"
                   "<analysissummary>\n<date></date>\n<files>0</files>\n<scripts>0</scripts>\n"
                   "<scriptsteps>0</scriptsteps>\n<fields>0</fields>\n<relations>0</relations>\n"
                   "<layouts>0</layouts>\n<fields_on_layouts>0</fields_on_layouts>\n"
                   "<quorvane_engine_version>Version 2.1w</quorvane_engine_version>\n"
                   "<analysis_duration>" +
                   total_time_text +
                   "</analysis_duration>\n</analysissummary>\n\n"
                   "<searchresults>\n</searchresults>\n\n"
                   "</quorvane_summary>\n"));
}

} // namespace
} // namespace qv::test

/*
 * Checks the message catalogue and the reporter against one table of expected texts.
 * catalogue_rows gives each code's text, with its three parts filled by A1, B2 and C3, and whether
 * it is fatal. The catalogue tests look each code up and compare. The reporter tests call
 * report_err_warn with the same parts and compare what reaches the two streams and how the warning
 * and error counters change. Fatal codes end the process, so they run in death tests: the child's
 * error stream is matched, and the parent's counters, read before the child starts, give the
 * totals the child must print at exit.
 */
#include "diagnostics/message_catalogue.h"
#include "diagnostics/reporter.h"
#include "tests/support/console_capture.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace qv {
namespace {

// Continuation lines in the texts are indented by 17 blanks for warnings 102 to 204 and by 15 for
// most errors, so the rows build them from these.
const std::string B15(15, ' ');
const std::string B17(17, ' ');
const std::string Q = "\"";

// Every code with a message, the message written with a = "A1", b = "B2", c = "C3" (without the
// heading and the final end of line), and whether it ends the run.
struct Row {
    int code;
    // True where the catalogue marks the code as ending the run; the death tests below expect exit
    // status 1 for exactly these rows.
    bool fatal;
    std::string text;
};

// Built anew on each call; the tests only look codes up in it or list them, so the order of the
// rows does not matter.
std::vector<Row> catalogue_rows() {
    return {
        {102, false, "Empty input line(s) in file:\n" + B17 + Q + "A1" + Q},
        {202, false,
         "Duplicate script name(s) for non-separator script(s)\n" + B17 + "in FMP file: A1"},
        {203, false,
         "Layout name: " + Q + "A1" + Q + " has leading or trailing blanks\n" + B17 +
             "Quorvane cannot process it in a " + Q + "Go to Layout" + Q + " statement."},
        {204, false,
         "A1 is used twice:\n" + B17 + Q + "B2" + Q + " is kept, " + Q + "C3" + Q +
             " is left out."},
        {221, false, "interpreting relation name: " + Q + "A1" + Q + " as " + Q + "B2" + Q},
        {222, false, "interpreting field name: " + Q + "A1" + Q + " as " + Q + "B2" + Q},
        {401, false, "Script or field definition text file is in an unknown format"},
        {402, false, "Script footer:\n" + Q + "A1" + Q + "\n" + B15 + "is in an unknown format"},
        {403, false,
         "Unknown file name: " + Q + "A1" + Q + "\n" + B15 + "in footer:\n" + Q + "B2" + Q},
        {404, false,
         "Duplicate script text file;\nscript text for FileMaker file: " + Q + "A1" + Q +
             "\nhas already been read\nfrom script text file: " + Q + "B2" + Q},
        {421, false, "Could not open file:\n" + B15 + Q + "A1" + Q},
        {431, false,
         "File Name: " + Q + "A1" + Q + "\n    contains illegal character(s); it will be ignored."},
        {700, false,
         "Invalid pointer-to-pointer argument to function: \n" + B15 + Q + "A1" + Q +
             ", object code = B2"},
        {701, false,
         "Invalid FileMaker file name: A1\n" + B15 + "in footer of field definitions text file."},
        {702, false,
         "Unknown file name: A1\n" + B15 + "while processing B2 section of Quorvane_dat.tab"},
        {703, true, "Unexpected end-of-file in the Quorvane_dat.tab file"},
        {704, false, "Field definition text format error"},
        {705, false, "Can't find this field name in the table:\nA1"},
        {706, false, "Field name:\nA1\n" + B15 + "duplicates name already processed: B2"},
        {707, false,
         Q + "A1" + Q + "\n" + B15 + "is an invalid relation-field combination in the " + Q +
             "_dat" + Q + " file."},
        {708, true, "A1 table: memory allocation error"},
        {709, false,
         "while scanning formula:\n" + B15 + "A1\n" + B15 + "while processing character: B2"},
        {710, false,
         "while scanning formula:\n" + B15 + "A1\n" + B15 + "while processing characters: B2"},
        {711, false,
         "while scanning script step:\n" + B15 + "A1\n" + B15 + "while processing script: B2"},
        {712, false,
         Q + "A1" + Q + "\n" + B15 + "is an invalid relation-field combination\n" + B15 +
             "in the target of a " + Q + "Set Field" + Q + " or similar script step\n" + B15 +
             "in script: B2"},
        {713, true,
         "validation failure during tree traversal;\n" + B15 + "Expected code: A1; found code: B2"},
        {714, false, "missing parameter in script step:\n" + B15 + "A1\n" + B15 + "in script: B2"},
        {715, false, "cannot find field: A1\n" + B15 + "in file: B2"},
        {716, false, "unexpected null pointer for field: A1\n" + B15 + "in file: B2"},
        {717, true, "illegal direction argument: A1 to tree pointer access function."},
        {718, true,
         "unexpected delimiter: A1" + B15 + "while scanning " + Q + "Quorvane_dat.tab" + Q +
             " file."},
        {719, true, "unknown object class: A1"},
        {720, false, "unexpected null pointer for relationship: A1"},
        {722, false, "unexpected null file pointer while processing field: A1"},
        {723, false, "unknown script step name: A1"},
        {724, true, "istringstream failure."},
        {725, true, "attempt to read from empty input stream."},
        {726, true, "illegal A1 file pointer when creating relation: B2"},
        {727, false, "null formula string pointer in A1: B2"},
        {728, false, "invalid character(s) in formula string: A1 in object: B2"},
        {729, false, "Can't find this script name in the table:\nA1"},
        {730, false, "A1 name is empty."},
        {731, false,
         "Unknown layout: name = " + Q + "A1" + Q + "\n" + B15 + "(ID = B2)\n" + B15 +
             "in FIELDS_ON_LAYOUTS section of the Quorvane_dat file."},
        {732, true, "*** Invalid file node; expected: A1, got: B2"},
        {733, true, "*** Invalid FMP object node; expected: A1, got: B2"},
        {734, true, "*** Unexpected null FMP object pointer"},
        {735, false,
         "relation count of: A1 exceeded in relation list, file: B2\n" + B15 + "relation: C3"},
        {800, true, "unable to open XML file: " + Q + "A1" + Q + " for input."},
        {801, true, "can't find FMP file name in XML file " + Q + "A1" + Q + "."},
        {802, true, "unable to close XML file: " + Q + "A1" + Q + " for input."},
        {803, true, "bad tag or unexpected EOF while searching for closing tag </A1>"},
        {804, true, "unexpected EOF while searching for tag A1"},
        {805, true, "unexpected closing tag </A1>\n" + B15 + "while processing XML element <B2>"},
        {806, false, "unexpected XML tag A1 while processing XML value <B2>"},
        {807, true, "unexpected EOF in XML file"},
        {808, true, "illegal character in XML input: decimal code = (A1)"},
        {809, true, "unexpected closing tag </A1>\n" + B15 + "while processing XML element <B2>"},
        {810, true, "illegal character(s) in value of XML <A1>: B2"},
        {811, true, "unexpected tag or EOF following value of XML element <A1>"},
        {812, true, "illegal XML reference type in FIELD object: A1"},
        {813, true,
         "illegal ancestor-target reference:\n" + B15 + "ancestor = A1\n" + B15 + "target = B2"},
        {814, true, "can't find object name = A1\n" + B15 + "or ID = B2"},
        {815, true, "illegal XML reference type in SCRIPT object: A1"},
        {816, false,
         "object name " + Q + "A1" + Q + "\n" + B15 + "doesn't correspond to object ID " + Q +
             "B2" + Q + "\n" + B15 + "in object table for file " + Q + "C3" + Q},
        {817, true, "illegal FMP object tag in " + Q + "switch" + Q + " statement"},
        {818, true, "bad script step XML structure"},
        {819, true, "unexpected reference type: A1 in script: B2"},
        {824, true, "illegal XML reference type in LAYOUT object: A1"},
        {825, true,
         "table width of A1 for " + Q + "TEST_STRINGS_ew" + Q +
             " for error code: B2 exceeds maximum."},
        {826, false,
         "during cross-reference processing\n" + B15 + "of A1,\n" + B15 +
             "cascade limit of B2 was exceeded."},
    };
}

// Codes below 400 are warnings and the rest are errors; for example, 204 gives "\n*** Warning 204:
// ", 700 gives "\n*** Error 700: ", and -5 gives a warning heading.
std::string heading(int code) {
    return (code < 400 ? "\n*** Warning " : "\n*** Error ") + std::to_string(code) + ": ";
}

using test::counts_text;
using test::fatal_notice;

// SCOPED_TRACE puts the failing code in each message; an ASSERT that fails ends the whole test at
// the first code without a message.
TEST(MessageCatalogue, EveryRowHasItsTextAndTail) {
    for (const Row& row : catalogue_rows()) {
        SCOPED_TRACE(row.code);
        const CatalogueMessage* message = find_catalogue_message(row.code);
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->fatal, row.fatal);
        EXPECT_EQ(message_text(*message, "A1", "B2", "C3"), row.text);
    }
}

// Scans codes from -10 to 1999 so that no message can hide outside the table: every code found
// must be listed, and the number found must equal the number listed.
TEST(MessageCatalogue, OnlyTheListedCodesHaveMessages) {
    std::vector<int> listed;
    for (const Row& row : catalogue_rows())
        listed.push_back(row.code);
    int with_message = 0;
    for (int code = -10; code < 2000; ++code) {
        if (find_catalogue_message(code) != nullptr) {
            ++with_message;
            EXPECT_NE(std::find(listed.begin(), listed.end(), code), listed.end()) << code;
        }
    }
    EXPECT_EQ(with_message, static_cast<int>(listed.size()));
    // Codes between and next to the listed ones that have no message, such as the gaps at 721 and
    // 820 to 823.
    for (int code : {0, 399, 400, 721, 820, 821, 822, 823, 827}) {
        EXPECT_EQ(find_catalogue_message(code), nullptr) << code;
    }
}

// The parts go in verbatim, so brace sequences stay as they are and the line break inside the
// second part is kept. The empty third part leaves two adjacent quotes.
TEST(MessageCatalogue, TextsAreWrittenAsTheyAreWithoutExpandingPlaceHolders) {
    const CatalogueMessage* message = find_catalogue_message(816);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message_text(*message, "{b}", "{15}\n", ""),
              "object name \"{b}\"\n" + B15 + "doesn't correspond to object ID \"{15}\n\"\n" + B15 +
                  "in object table for file \"\"");
}

// Fatal rows are skipped because they would end the test process; they have their own death test
// below.
TEST(Reporter, NonFatalMessagesWriteHeadingTextEmptyLineAndCountOnce) {
    for (const Row& row : catalogue_rows()) {
        if (row.fatal)
            continue;
        SCOPED_TRACE(row.code);
        // The counters are global and grow across tests, so only their change during this one call
        // is checked.
        const int warnings = warning_count;
        const int errors = error_count;
        test::ConsoleCapture console;
        report_err_warn(row.code, "A1", "B2", "C3");
        // A message that does not end the run is followed by one line end and one empty line, and
        // nothing is written to standard output.
        EXPECT_EQ(console.err(), heading(row.code) + row.text + "\n\n");
        EXPECT_EQ(console.out(), "");
        // One call adds exactly one to either the warning count (code below 400) or the error
        // count, never to both.
        EXPECT_EQ(warning_count - warnings, row.code < 400 ? 1 : 0);
        EXPECT_EQ(error_count - errors, row.code < 400 ? 0 : 1);
    }
}

TEST(Reporter, EmptyTextsLeaveAdjacentQuotes) {
    test::ConsoleCapture console;
    // With no parts given, the first part is empty, so the quoted file name becomes "" after the
    // 17-blank indent.
    report_err_warn(102);
    EXPECT_EQ(console.err(),
              "\n*** Warning 102: Empty input line(s) in file:\n" + B17 + "\"\"\n\n");
}

// Runs inside a death-test child. Standard output is silenced so that only the error stream is
// matched. The totals are set up to be printed when the child exits. A fatal code must never
// return; if it did, the "returned" marker would break the expected text.
void report_and_show_counts(int code) {
    static std::ostringstream quiet_stdout; // the notice itself is checked on its own below
    std::cout.rdbuf(quiet_stdout.rdbuf());
    test::show_counts_at_exit();
    report_err_warn(code, "A1", "B2", "C3");
    std::cerr << "returned";
}

TEST(ReporterDeathTest, FatalMessagesEndTheRunWithStatusOneAfterCountingOneError) {
    for (const Row& row : catalogue_rows()) {
        if (!row.fatal)
            continue;
        SCOPED_TRACE(row.code);
        // A fatal message ends with a single line end, and the totals that follow count one error
        // more than the parent had, because the report counts its own error before exiting.
        const std::string expected =
            heading(row.code) + row.text + "\n" + counts_text(warning_count, error_count + 1);
        EXPECT_EXIT(report_and_show_counts(row.code), ::testing::ExitedWithCode(1),
                    ::testing::Eq(expected));
    }
}

TEST(ReporterDeathTest, CodesWithoutMessageWriteOnlyTheHeadingCountAnErrorAndEndTheRun) {
    // The listed codes have no message: each writes the bare heading and a line end, counts one
    // error and ends the run, whether its heading reads Warning or Error.
    for (int code : {399, 400, 721, 820, 823, 0, -5}) {
        SCOPED_TRACE(code);
        const std::string expected =
            heading(code) + "\n" + counts_text(warning_count, error_count + 1);
        EXPECT_EXIT(report_and_show_counts(code), ::testing::ExitedWithCode(1),
                    ::testing::Eq(expected));
    }
    // The heading rule only compares with 400, so a negative code is headed as a warning.
    EXPECT_EQ(heading(-5), "\n*** Warning -5: ");
}

// With true, only the standard output text reaches the matched stream, and it holds the fatal
// notice alone. This holds both for a fatal code with a message and for a code far outside the
// catalogue.
TEST(ReporterDeathTest, FatalNoticeGoesToStandardOutput) {
    EXPECT_EXIT(
        {
            test::route_stdout_to_stderr(true);
            report_err_warn(713, "999", "222");
        },
        ::testing::ExitedWithCode(1), ::testing::Eq(fatal_notice));
    EXPECT_EXIT(
        {
            test::route_stdout_to_stderr(true);
            report_err_warn(12345);
        },
        ::testing::ExitedWithCode(1), ::testing::Eq(fatal_notice));
}

// With false, the matched stream gets the message first and then the notice, with nothing between
// them.
TEST(ReporterDeathTest, FatalMessageIsFollowedDirectlyByTheNotice) {
    EXPECT_EXIT(
        {
            test::route_stdout_to_stderr(false);
            report_err_warn(807);
        },
        ::testing::ExitedWithCode(1),
        ::testing::Eq("\n*** Error 807: unexpected EOF in XML file\n" + fatal_notice));
}

// The expected totals are read before the child runs and must be printed unchanged:
// fatal_error_exit writes the notice and exits without adding an error.
TEST(ReporterDeathTest, FatalErrorExitCountsNothing) {
    const std::string counts = counts_text(warning_count, error_count);
    EXPECT_EXIT(
        {
            test::show_counts_at_exit();
            test::route_stdout_to_stderr(false);
            fatal_error_exit();
        },
        ::testing::ExitedWithCode(1), ::testing::Eq(fatal_notice + counts));
}

} // namespace
} // namespace qv

namespace qv {
namespace {

// Its marker in the error stream shows when the hook ran relative to the notice.
void hook_marks_its_call() {
    std::cerr << "[hook]";
}

// The hook is set inside the child, and the expected text ends with its marker after the notice,
// so it runs after the notice and before the exit.
TEST(ReporterDeathTest, FatalExitHookRunsAfterTheNoticeAndTheExitFollows) {
    EXPECT_EXIT(
        {
            test::route_stdout_to_stderr(false);
            set_fatal_exit_hook(hook_marks_its_call);
            report_err_warn(804, "</Field>");
        },
        ::testing::ExitedWithCode(1),
        ::testing::Eq("\n*** Error 804: unexpected EOF while searching for tag </Field>\n" +
                      test::fatal_notice + "[hook]"));
    // set_fatal_exit_hook returns the hook it replaces; null here shows the parent still has none.
    // Passing null also leaves it unset for later tests.
    EXPECT_EQ(set_fatal_exit_hook(nullptr), nullptr); // the child's hook never reached this process
}

} // namespace
} // namespace qv

#include "diagnostics/platform.h"
#include "diagnostics/program_folder.h"
#include "diagnostics/text_utilities.h"
#include "settings/tables.h"
#include "xml/file_names.h"
#include "xml/tag_navigation.h"
#include "xml/wide_char_ref.h"
#include "xml/xml_input_stream.h"
#include "xmlutil/fmp_name_set.h"
#include "xmlutil/list_line.h"
#include "xmlutil/xml_util.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>
#include <thread>

namespace qv {

const char* const xml_files_path_name = "Quorvane xml_files_path";
const char* const xml_directory_list_name = "Quorvane xml_directory_list";
const char* const xml_file_list_name = "Quorvane xml_file_list";
const char* const fmp_file_list_name = "Quorvane fmp_file_list";
const char* const xml_file_errors_name = "Quorvane xml_file_errors";
const char* const xml_util_done_name = "Quorvane_xml_util_done";

namespace {

const std::string excluded_report_name = "Database Report.xml";

// Everything one run works on. Streams still open when the run object goes are closed (written
// out) by their destructors.
struct UtilityRun {
    std::ifstream directory_list;
    XmlInputStream report;
    OutputFile xml_list;
    OutputFile fmp_list;
    OutputFile error_report;
    std::string path_prefix;
    std::string xml_file_name; // the current line of the directory list
    std::string fmp_file_name; // the FileMaker file name read from the current report
    bool has_ampersand = false;
    bool first_fmp_entry = true;
    FmpNameSet fmp_file_names;
};

// A list line names a report to examine when it has at least 5 characters, ends in ".xml" exactly
// (letter case counting) and is not the report FileMaker writes for the whole set of files.
bool names_candidate_report(const std::string& line) {
    if (line.size() < 5)
        return false;
    if (line.compare(line.size() - 4, 4, ".xml") != 0)
        return false;
    return line != excluded_report_name;
}

// Entries ending a single line's examination are followed by an empty line.
void end_entry(OutputFile& error_report) {
    error_report << std::endl << std::endl;
}

// A report read and closed without fault: refused when an accepted report already brought the
// same FileMaker file, otherwise recorded in both lists (the FMP list first).
void accept_report(UtilityRun& run) {
    // Names are compared decoded, as the engine compares them: "A&quot;B" and 'A"B' are one file.
    const std::string decoded_name = decoded_file_name(run.fmp_file_name);
    const auto result = run.fmp_file_names.insert(decoded_name);
    if (result.status == FOUND) {
        run.error_report << "*** Duplicate FMP file name:\n      " << run.fmp_file_name
                         << "\n    in XML file:\n      " << run.xml_file_name;
        end_entry(run.error_report);
        return;
    }
    if (run.first_fmp_entry)
        run.first_fmp_entry = false;
    else
        run.fmp_list << '\n';
    run.fmp_list << decoded_name;
    run.xml_list << run.xml_file_name << std::endl;
}

// The FMP file list holds one name a line and pairs line by line with the XML file list: an empty
// or blank name, or one holding a line end or another control character, would break the pairing.
// The names become lines of the project file's sections. The engine seeks "--XMLINPUT--" from the
// start of the file, so a name equal to it would be taken for it and the lines after it for report
// names; a name equal to any of the eight headers is refused, so that no line of a section is ever
// one.
bool usable_fmp_file_name(const std::string& listed_name) {
    return !is_blank(listed_name) && !has_control_character(listed_name) &&
           std::find(project_section_headers.begin(), project_section_headers.end(), listed_name) ==
               project_section_headers.end();
}

// Opens the current line's report, reads the FileMaker file name in it and closes it again.
void check_report(UtilityRun& run) {
    const std::string report_path = run.path_prefix + run.xml_file_name;
    run.report.clear();
    if (!open_xml_input(run.report, report_path)) {
        run.error_report << "*** Cannot open XML file:\n      " << report_path;
        end_entry(run.error_report);
        return;
    }
    const bool name_read = read_fmp_file_name(run.report, run.fmp_file_name, run.has_ampersand);
    if (!close_xml_input(run.report) || run.report.fail()) {
        run.error_report << "*** Cannot close XML file:\n      " << report_path;
        end_entry(run.error_report);
        return;
    }
    if (!name_read || !usable_fmp_file_name(decoded_file_name(run.fmp_file_name))) {
        run.error_report << "*** XML file:\n      " << report_path << "\n    is corrupted";
        end_entry(run.error_report);
        return;
    }
    accept_report(run);
}

// The line loop: up to the end of the directory list or its first empty line.
void check_listed_reports(UtilityRun& run) {
    while (!run.directory_list.eof()) {
        read_list_line(run.directory_list, run.xml_file_name);
        if (run.xml_file_name.empty())
            return;
        if (names_candidate_report(run.xml_file_name))
            check_report(run);
    }
}

// A run that cannot go on: the reason into the error report, then the done marker. The outputs
// still open are closed when the run object goes.
int stop_run(UtilityRun& run, const char* reason) {
    run.error_report << reason << std::endl;
    write_done_marker(run.error_report);
    return 1;
}

// Closes the error report; when the disk did not take it, the console is the only place left to
// say so.
bool close_error_report(OutputFile& error_report) {
    if (error_report.close())
        return true;
    std::cout << "*** Cannot close file: \"xml_file_errors\" ***" << std::endl;
    return false;
}

// Closes one of the two lists; a list the disk did not take completely is named in the error
// report.
bool close_list(OutputFile& list, const char* name, OutputFile& error_report) {
    if (list.close())
        return true;
    error_report << "*** Cannot close file:\n      " << name << std::endl;
    return false;
}

} // namespace

int xml_util_main(int argc, char* argv[], std::int64_t pause_ms) {
    record_wide_char_refs = false;
    set_program_dir(argc > 0 && argv != nullptr ? argv[0] : nullptr);

    UtilityRun run;
    if (!run.error_report.open(xml_file_errors_name)) {
        std::cout << "*** Cannot open file: \"xml_file_errors\" ***" << std::endl;
        return 1;
    }
    run.error_report << "Start of Error Report" << std::endl;

    if (!get_path_pfx(xml_files_path_name, run.path_prefix))
        return stop_run(run, "*** Function \"get_path_pfx\" failed ***");
    if (is_readable_file(xml_directory_list_name))
        run.directory_list.open(xml_directory_list_name, std::ios::in | std::ios::binary);
    if (!run.directory_list.is_open())
        return stop_run(run, "*** Cannot open XML file list ***");
    if (!run.fmp_list.open(fmp_file_list_name))
        return stop_run(run, "*** Cannot open FMP file list for output ***");
    if (!run.xml_list.open(xml_file_list_name))
        return stop_run(run, "*** Cannot open XML file list for output ***");

    check_listed_reports(run);

    // The done marker tells the front end that the lists are complete, so it comes only after both
    // were written out and closed without fault, and while the error report is still being taken.
    run.directory_list.close();
    const bool xml_list_written = close_list(run.xml_list, xml_file_list_name, run.error_report);
    const bool fmp_list_written = close_list(run.fmp_list, fmp_file_list_name, run.error_report);
    const bool lists_written = xml_list_written && fmp_list_written;
    const bool report_taken = run.error_report.flush().good();
    if (lists_written && report_taken && !write_done_marker(run.error_report)) {
        close_error_report(run.error_report);
        return 1;
    }
    run.error_report << "End of Error Report" << std::endl;
    if (!close_error_report(run.error_report) || !lists_written || !report_taken)
        return 1;

    if (pause_ms > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(pause_ms));
    return 0;
}

} // namespace qv

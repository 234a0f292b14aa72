#include "project/project_reader.h"

#include "diagnostics/conversions.h"
#include "diagnostics/handed_descriptor.h"
#include "diagnostics/html_encode.h"
#include "diagnostics/program_state.h"
#include "diagnostics/reading_task.h"
#include "diagnostics/reporter.h"
#include "diagnostics/text_utilities.h"
#include "model/fmp_file.h"
#include "project/project_lines.h"
#include "settings/categories.h"
#include "settings/project_settings.h"
#include "settings/tables.h"
#include "xml/file_names.h"

#include <cctype>
#include <climits>
#include <iostream>
#include <string_view>

namespace qv {

InputFile project_stream;
ReportRootHook on_report_root = nullptr;
FileRecordHook on_file_record = nullptr;

namespace {

// Where the sections are read from: the project file, or the text a harness hands to
// `read_project_text`.
std::istream* project_input = &project_stream;

constexpr std::string_view report_root_key = "ReportRoot: ";
constexpr std::string_view xml_input_path_key = "XMLinputPath: ";

// ---- Failures: message on standard output, one error counted, fatal exit
// ----------------------------

[[noreturn]] void fail_with(const std::string& message) {
    log_out() << message << std::endl;
    ++error_count;
    fatal_error_exit();
}

std::string corrupted_prefix() {
    return "File \"" + std::string(project_file_name) + "\" is corrupted\n";
}

[[noreturn]] void fail_could_not_open() {
    fail_with("*** Could not open \"" + std::string(project_file_name) + "\" file");
}

[[noreturn]] void fail_could_not_close() {
    fail_with("*** Could not close \"" + std::string(project_file_name) + "\" file");
}

[[noreturn]] void fail_section_missing(std::string_view header) {
    fail_with(corrupted_prefix() + "\"" + std::string(header) + "\" section is missing");
}

// A path or a file name holding a control character (a NUL above all, which cuts a path short at
// the system call) would send the outputs somewhere other than where the text says.
[[noreturn]] void fail_control_character(std::string_view what) {
    fail_with(corrupted_prefix() + "\"" + std::string(what) + " holds a control character");
}

// ---- Reading helpers
// -------------------------------------------------------------------------------

/// Reads on until the line that is exactly `header`; the end of the file first is a failure.
void seek_header(std::string_view header) {
    std::string line;
    while (read_project_line(*project_input, line).got) {
        if (line == header)
            return;
    }
    fail_section_missing(header);
}

/// The next line of a section: false at an empty line or at the end of the file.
bool next_section_line(std::string& line) {
    return read_project_line(*project_input, line).got && !line.empty();
}

/// When `line` begins with `key`, puts the rest of the line in `value` and returns true.
bool key_value(const std::string& line, std::string_view key, std::string& value) {
    if (line.compare(0, key.size(), key) != 0)
        return false;
    value.assign(line, key.size());
    return true;
}

/// The integer at the start of `text` (white space skipped, optional sign, digits), narrowed to
/// the int range; false when the text does not begin with one.
bool leading_integer(const std::string& text, int& value) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i])))
        return false;
    std::int64_t number = string_to_int64(text);
    if (number > INT_MAX)
        number = INT_MAX;
    if (number < INT_MIN)
        number = INT_MIN;
    value = static_cast<int>(number);
    return true;
}

// ---- Sections
// --------------------------------------------------------------------------------------

void read_environment() {
    std::string line;
    std::string value;
    while (next_section_line(line)) {
        if (key_value(line, report_root_key, value))
            report_root = value;
        else if (key_value(line, xml_input_path_key, value))
            xml_input_path = value;
    }
    // Every page path begins with the report root: an empty one would write into "/".
    if (report_root.empty())
        fail_with(corrupted_prefix() + "\"" + std::string(report_root_key) + "\" value is missing");
    if (has_control_character(report_root))
        fail_control_character(std::string(report_root_key) + "\" value");
    if (has_control_character(xml_input_path))
        fail_control_character(std::string(xml_input_path_key) + "\" value");
}

void read_files() {
    std::string line;
    int lines_read = 0;
    while (next_section_line(line)) {
        if (has_control_character(line))
            fail_control_character(std::string(files_header) + "\" name");
        ++lines_read;
        FmpFile* record = insert_file(file_tree_name(line), lines_read);
        if (on_file_record != nullptr)
            on_file_record(*record);
    }
    file_count = lines_read;
    allocate_dependency_matrices();
}

void read_custom() {
    struct CustomKey {
        std::string_view key;
        std::string* value;
    };
    const CustomKey keys[] = {
        {"Client: ", &project_client},         {"Project: ", &project_title},
        {"Programmer: ", &project_programmer}, {"Comments: ", &project_comments},
        {"Version: ", &project_version},       {"Date: ", &project_date},
    };
    std::string line;
    std::string value;
    while (next_section_line(line)) {
        for (const CustomKey& key : keys) {
            if (key_value(line, key.key, value))
                html_encode(*key.value, value);
        }
    }
    if (project_title.empty())
        project_title = no_project_title;
}

void read_options() {
    for (bool& enabled : category_enabled)
        enabled = false;
    reset_ew_totals();

    struct SwitchKey {
        std::string_view key;
        bool* value;
    };
    const SwitchKey switches[] = {
        {"XML_OBJS: ", &xml_objects},
        {"XML_SUMM: ", &xml_summary},
        {"HTML_RPT: ", &html_report},
        {"Search Comments: ", &search_comments},
    };
    std::string line;
    std::string value;
    while (next_section_line(line)) {
        for (const SwitchKey& key : switches) {
            if (key_value(line, key.key, value))
                *key.value = value == "yes";
        }
        if (key_value(line, "OUTPUT_LIMIT:", value))
            leading_integer(value, output_limit);
        for (int c = 0; c < EW_SIZE; ++c) {
            if (ew_option_looked_for[c] &&
                key_value(line, std::string(ew_code_names[c]) + ": ", value))
                category_enabled[c] = value == "yes";
        }
    }
}

void read_search() {
    for (std::string& term : search_strings)
        term.clear();
    search_count = 0;
    std::string line;
    while (search_count < MAX_SEARCH_TERMS && next_section_line(line))
        search_strings[search_count++] = line;
}

/// Groups of five lines: a file name, then its four flags (scripts, fields, relationships,
/// layouts), each on only for the exact text "yes". The section ends at an empty line where a name
/// is expected. The end of the file inside or directly after a listed file's group is error 703;
/// after a name that is not listed it simply ends the section.
void read_html_options() {
    std::string name;
    ProjectLine read = read_project_line(*project_input, name);
    while (read.got && !name.empty()) {
        FmpFile* file = find_file(file_tree_root, file_tree_name(name));
        const bool listed = is_file_record(file);
        bool end_met = read.end_met;
        std::string flags[4];
        for (std::string& flag : flags) {
            if (end_met)
                break;
            end_met = read_project_line(*project_input, flag).end_met;
        }
        if (!end_met)
            read = read_project_line(*project_input, name);
        if (listed && (end_met || read.end_met))
            report_err_warn(703, empty_string, empty_string, empty_string);
        if (end_met)
            return;
        if (listed) {
            file->script_output = flags[0] == "yes";
            file->field_output = flags[1] == "yes";
            file->relation_output = flags[2] == "yes";
            file->layout_output = flags[3] == "yes";
        }
    }
}

void close_or_fail() {
    project_stream.clear();
    if (project_stream.is_open() && !project_stream.close())
        fail_could_not_close();
}

} // namespace

void open_project_file() {
    if (project_stream.is_open())
        return;
    // The file the starting program wrote, when it hands it over: its name may meanwhile lead to
    // another file.
    const HandedDescriptor handed = handed_descriptor(project_file_variable);
    const bool opened = handed.handed ? project_stream.adopt(handed.descriptor)
                                      : project_stream.open(std::string(project_file_name));
    if (!opened)
        fail_could_not_open();
}

namespace {

// The main read: "--BEGIN--" and the sections in their fixed order.
void read_sections() {
    std::string line;
    if (!read_project_line(*project_input, line).got || line != begin_header)
        fail_with(corrupted_prefix() + "\"" + std::string(begin_header) + "\" line is missing");

    seek_header(environment_header);
    read_environment();
    if (on_report_root != nullptr)
        on_report_root();
    seek_header(files_header);
    read_files();
    seek_header(custom_header);
    read_custom();
    seek_header(options_header);
    read_options();
    seek_header(search_header);
    read_search();
    seek_header(html_options_header);
    read_html_options();
}

} // namespace

void read_project_file() {
    project_input = &project_stream;
    read_sections();
    // The report names are read from the same file, not from whatever its name leads to by now.
    project_stream.rewind();
    seek_header(xml_input_header);
}

void read_project_text(std::istream& text) {
    project_input = &text;
    read_sections();
    text.clear();
    text.seekg(0);
    seek_header(xml_input_header);
}

bool next_xml_input_name(std::string& name) {
    std::string line;
    while (read_project_line(*project_input, line).got) {
        if (line == "Icon")
            continue;
        if (line.empty())
            return false;
        if (has_control_character(line))
            fail_control_character(std::string(xml_input_header) + "\" name");
        name = line;
        return true;
    }
    return false;
}

void close_project_file() {
    close_or_fail();
}

void reset_project_reader() {
    project_input = &project_stream;
    project_stream.clear();
    if (project_stream.is_open())
        project_stream.close();
    project_stream.clear();
    on_report_root = nullptr;
    on_file_record = nullptr;
}

namespace {
// The reset of this file's program-wide values, run by `reset_program_state`.
[[maybe_unused]] const bool state_reset_registered =
    register_state_reset(StateLayer::project, reset_project_reader);
} // namespace

} // namespace qv

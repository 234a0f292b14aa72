/*
 * Reads one design report in pass 1: opens it, reads its FileMaker file name, looks that name up
 * in decoded form in the project's file tree and, on a match, hands each catalog in turn to its
 * reader until none is found. A report matching no file is skipped, and the first such report is
 * kept for pass 2's error 800. peek_report_file runs the same name match and stops there.
 */
#include "reader/pass1.h"

#include "diagnostics/program_state.h"
#include "diagnostics/reading_task.h"
#include "diagnostics/reporter.h"
#include "model/fmp_file.h"
#include "reader/catalogs.h"
#include "reader/report_open.h"
#include "settings/run_state.h"
#include "settings/tables.h"
#include "xml/entities.h"
#include "xml/file_names.h"
#include "xml/tag_navigation.h"
#include "xml/xml_input_stream.h"

#include <iostream>
#include <optional>

namespace qv {

// Emptied by the registered state reset, so each model read in one process starts without an
// earlier model's name.
std::string first_unmatched_report;

namespace {
void reset_pass1_state() {
    first_unmatched_report.clear();
}
// The reset of this file's program-wide values, run by `reset_program_state`.
[[maybe_unused]] const bool state_reset_registered =
    register_state_reset(StateLayer::reader, reset_pass1_state);
} // namespace

bool read_xml_objects(const char* path, const std::string& report_file_name) {
    const std::string report_path = path;
    XmlInputStream stream;
    open_report_or_fail(stream, report_path);
    log_out() << "\nReading file: " << report_file_name << std::endl;

    std::string raw_name;
    bool has_amp = false;
    if (!read_fmp_file_name(stream, raw_name, has_amp))
        report_err_warn(801, report_path, empty_string, empty_string);
    // The name is compared in its decoded form, however the report spells its characters.
    const std::string lookup_name = report_file_name_in_tree(raw_name);
    FmpFile* file = find_file(file_tree_root, lookup_name);
    if (!is_file_record(file)) {
        log_out() << "\nSkipping XML file for: " << (has_amp ? unescape_apos(raw_name) : raw_name)
                  << std::endl;
        run_shared([report_file_name] {
            // Only the first unmatched report is kept; a later one finds the name already set.
            if (first_unmatched_report.empty())
                first_unmatched_report = report_file_name;
        });
        return false;
    }

    // Pass 2 reopens this report by appending this name to the input folder; a file left without
    // it ends the run with error 800 there.
    file->xml_report_name = report_file_name;
    log_out() << "(reading object list data for FileMaker Pro " << file->folder_name << ": "
              << decoded_file_name(raw_name) << ")" << std::endl;

    while (!stream.eof()) {
        const std::optional<Catalog> catalog = next_catalog(stream);
        // Finding no further catalog ends the loop even before the end of input.
        if (!catalog)
            break;
        switch (*catalog) {
        case Catalog::Field:
            read_field_catalog(stream, file);
            break;
        case Catalog::Relation:
            read_relation_catalog(stream, file);
            break;
        case Catalog::Layout:
            read_layout_catalog(stream, file);
            break;
        case Catalog::Script: {
            // Only scripts this catalog created count: a repeated catalog, a repeated ID or a
            // second report of the same file adds no script twice.
            const int scripts_before = file->other_script_count;
            read_script_catalog(stream, file);
            // Counts only new scripts: with 10 before, a catalog holding 3 new IDs and 2 already
            // stored leaves 13, so added is 3.
            const int added = file->other_script_count - scripts_before;
            run_shared([added] { scripts_read += added; });
            break;
        }
        }
    }

    if (!close_xml_input(stream))
        report_err_warn(802, report_path, empty_string, empty_string);
    return true;
}

FmpFile* peek_report_file(const std::string& path) {
    XmlInputStream stream;
    if (!open_xml_input(stream, path))
        return nullptr;
    std::string raw_name;
    bool has_amp = false;
    FmpFile* file = nullptr;
    if (read_fmp_file_name(stream, raw_name, has_amp))
        file = find_file(file_tree_root, report_file_name_in_tree(raw_name));
    close_xml_input(stream);
    // Null also when opening fails or the name cannot be read; once opened, the stream is closed
    // on every path.
    return is_file_record(file) ? file : nullptr;
}

} // namespace qv

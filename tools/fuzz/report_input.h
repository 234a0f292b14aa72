#pragma once
// The set-up the design-report fuzz targets share: how an input becomes a report, the project of
// two files ("F", whose report it is, and "G") it is read for, and the reading through both passes.
//
// The first byte of an input chooses how the rest becomes a report. An even byte: the rest is the
// report's bytes as they stand (16-bit little-endian units). An odd byte: the rest is text, each
// byte one unit, except that 0xFF followed by two bytes gives the unit those two bytes spell (low
// first); this lets the fuzzer mutate tags and names as text and still reach every unit.

#include "model/file_actions.h"
#include "model/fmp_file.h"
#include "model/search_counts.h"
#include "reader/pass1.h"
#include "reader/pass2.h"
#include "settings/categories.h"
#include "settings/program_sets.h"
#include "settings/project_settings.h"
#include "settings/run_state.h"
#include "xml/xml_input_stream.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace qv::fuzz {

// Every report is served from memory under this name in the input folder; the reading touches no
// disk.
inline const std::string input_folder = "/qv-fuzz/";
inline const std::string report_name = "report.xml";
inline const std::string report_path = input_folder + report_name;
// The files of the fuzz project, by number.
inline const char* const project_files[] = {"F", "G"};

inline std::string report_bytes(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return std::string();
    std::string bytes;
    if ((data[0] & 1) == 0) {
        bytes.assign(reinterpret_cast<const char*>(data + 1), size - 1);
        return bytes;
    }
    bytes.resize(2 * size);
    std::size_t out = 0;
    for (std::size_t i = 1; i < size; ++i) {
        if (data[i] == 0xFF && i + 2 < size) {
            bytes[out++] = static_cast<char>(data[i + 1]);
            bytes[out++] = static_cast<char>(data[i + 2]);
            i += 2;
        } else {
            bytes[out++] = static_cast<char>(data[i]);
            bytes[out++] = '\0';
        }
    }
    bytes.resize(out);
    return bytes;
}

// The project settings a project file would give: the report root and the folder of the reports,
// every category that can be on, two search terms (one that needs encoding), comments searched;
// the files, each with every kind's pages on.
inline void set_up_project(const std::string& root, const std::string& inputs) {
    xml_input_path = inputs;
    report_root = root;
    for (int c = 0; c < EW_SIZE; ++c)
        category_enabled[c] = (c != 4 && c != 7 && c != 14);
    search_comments = true;
    search_strings[0] = "a";
    search_strings[1] = "&lt;";
    search_count = 2;
    int number = 0;
    for (const char* name : project_files) {
        FmpFile* file = insert_file(name, ++number);
        file->script_output = file->field_output = true;
        file->relation_output = file->layout_output = true;
    }
    file_count = number;
    allocate_dependency_matrices();
}

inline void read_both_passes(const std::string& path) {
    pass_number = 1;
    read_xml_objects(path.c_str(), report_name);
    pass_number = 2;
    walk_files(file_tree_root, read_xml_details);
}

} // namespace qv::fuzz

// libFuzzer target over the design-report scanner and both reading passes.
//
// Input: the first byte chooses how the rest becomes a report. An even byte: the rest is the
// report's bytes as they stand (16-bit little-endian units). An odd byte: the rest is text, each
// byte one unit, except that 0xFF followed by two bytes gives the unit those two bytes spell (low
// first); this lets the fuzzer mutate tags and names as text and still reach every unit.
//
// Each input is served from memory as the report (nothing touches the disk), scanned tag by tag,
// then read by pass 1 and pass 2 as the report of a project of two files ("F", whose report it is,
// and "G"). The numbered fatal errors are specified ends of a
// run: the fatal-exit hook turns them into a normal end of the input (the stack unwinds, so
// everything the reader held is released), while crashes, sanitizer reports, leaks and hangs remain
// findings.

#include "diagnostics/program_state.h"
#include "model/file_actions.h"
#include "model/fmp_file.h"
#include "model/search_counts.h"
#include "reader/pass1.h"
#include "reader/pass2.h"
#include "settings/categories.h"
#include "settings/program_sets.h"
#include "settings/project_settings.h"
#include "settings/report_state.h"
#include "settings/run_state.h"
#include "tools/fuzz/fuzz_support.h"
#include "xml/entities.h"
#include "xml/tag_reader.h"
#include "xml/text_to_html.h"
#include "xml/xml_input_stream.h"

#include <cstddef>
#include <cstdint>
#include <iostream>
#include <string>

namespace {

// Every report is served from memory under this path; nothing is written to disk.
const std::string report_path = "/qv-fuzz/report.xml";
const std::string report_name = "report.xml";

std::string report_bytes(const std::uint8_t* data, std::size_t size) {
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

// The scanner alone: every tag and text of the report, and the text conversions on them.
void scan(const std::string& path) {
    qv::XmlInputStream stream;
    if (!qv::open_xml_input(stream, path))
        return;
    for (int rounds = 0; rounds < 100000; ++rounds) {
        std::string text;
        bool has_amp = false;
        bool has_wide = false;
        const bool more = qv::read_text(stream, text, has_amp, has_wide);
        (void)qv::text_to_html(text, false);
        (void)qv::text_to_html(text, true);
        (void)qv::unescape_entities(qv::escape_entities(text, 1), 0);
        if (!more)
            break;
        qv::TagKind kind = qv::NO_TAG;
        std::string name;
        if (!qv::read_tag(stream, kind, name))
            break;
    }
    qv::close_xml_input(stream);
}

void reset_all() {
    qv::reset_program_state();
}

void set_up_project() {
    qv::xml_input_path = "/qv-fuzz/";
    qv::report_root = "/qv-fuzz";
    for (int c = 0; c < qv::EW_SIZE; ++c)
        qv::category_enabled[c] = (c != 4 && c != 7 && c != 14);
    qv::search_comments = true;
    qv::search_strings[0] = "a";
    qv::search_strings[1] = "&lt;";
    qv::search_count = 2;
    qv::insert_file("F", 1);
    qv::insert_file("G", 2);
    qv::file_count = 2;
    qv::allocate_dependency_matrices();
}

void read_both_passes(const std::string& path) {
    qv::pass_number = 1;
    qv::read_xml_objects(path.c_str(), report_name);
    qv::pass_number = 2;
    qv::walk_files(qv::file_tree_root, qv::read_xml_details);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qv::fuzz::prepare_target();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes = report_bytes(data, size);
    qv::serve_report_from_memory(report_path, &bytes);
    try {
        scan(report_path);
    } catch (const qv::fuzz::FatalEnd&) {
    }
    reset_all();
    qv::serve_report_from_memory(report_path, &bytes);
    try {
        set_up_project();
        read_both_passes(report_path);
    } catch (const qv::fuzz::FatalEnd&) {
    }
    reset_all(); // also ends the serving of `bytes`
    return 0;
}

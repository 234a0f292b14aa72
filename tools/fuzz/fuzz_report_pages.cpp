// libFuzzer target over the HTML report's page writers: each input becomes the report of file "F"
// of the two-file fuzz project (tools/fuzz/report_input.h), served from memory; file "G" has a
// small fixed report on disk that F's references can reach. Both are read through both passes and
// counted as a run counts them, and then the whole HTML report is written: every page family the
// report driver knows, the file framesets and Index2.html, with every kind's pages on, a small
// OUTPUT_LIMIT (-1 to 3) and two search terms. The pages go to a report root in memory-backed
// storage (/dev/shm when there is one) whose folders are made once per process and removed when
// the fuzzer ends; each input overwrites the pages of the one before. Fatal errors end the input;
// crashes, sanitizer reports, leaks and hangs are findings.

#include "diagnostics/program_state.h"
#include "html/framework/framesets.h"
#include "html/framework/report_driver.h"
#include "html/pages/index2_page.h"
#include "html/pages/pages.h"
#include "model/counting.h"
#include "tests/support/utf16_fixture.h"
#include "tools/fuzz/fuzz_support.h"
#include "tools/fuzz/report_input.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::string root_folder;
std::string input_path;  // the reports' folder (in the root folder), with a trailing slash
std::string served_path; // where the input is served from memory

const std::string fixed_report_name = "g.xml";
const char* const fixed_report =
    "<FMPReport><File><Name>G</Name><FieldCatalog>"
    "<Field><Name>B</Name><ID>7</ID><DataType>TEXT</DataType><FieldType>NORMAL</FieldType></Field>"
    "</FieldCatalog></File></FMPReport>";

void make_folder(const std::string& path) {
    std::error_code failed;
    std::filesystem::create_directories(path, failed);
    if (failed)
        std::abort();
}

void read_both_passes() {
    qv::pass_number = 1;
    qv::read_xml_objects(served_path.c_str(), qv::fuzz::report_name);
    qv::read_xml_objects((input_path + fixed_report_name).c_str(), fixed_report_name);
    qv::pass_number = 2;
    qv::walk_files(qv::file_tree_root, qv::read_xml_details);
}

void fix_total_time() {
    qv::total_time_text = "0:00:00";
}

void write_whole_report() {
    qv::bind_report_pages();
    qv::write_index2_page();
    qv::walk_files(qv::file_tree_root, [](qv::FmpFile* file) { qv::write_file_framesets(*file); });
    qv::write_html_report(fix_total_time);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    root_folder = qv::fuzz::make_work_folder("qv-fuzz-pages");
    make_folder(root_folder + "/Details/html");
    make_folder(root_folder + "/Details/QuorvaneExtras");
    for (std::size_t n = 1; n <= std::size(qv::fuzz::project_files); ++n)
        for (const char* kind : {"Script", "Field", "Relation", "Layout"})
            make_folder(root_folder + "/Details/File_" + std::to_string(n) + "/" + kind);
    input_path = root_folder + "/reports/";
    served_path = input_path + qv::fuzz::report_name;
    make_folder(input_path);
    if (!qv::test::write_utf16_file(input_path + fixed_report_name, fixed_report))
        std::abort();
    qv::fuzz::prepare_target();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes = qv::fuzz::report_bytes(data, size);
    qv::serve_report_from_memory(served_path, &bytes);
    try {
        qv::fuzz::set_up_project(root_folder, input_path);
        // OUTPUT_LIMIT from -1 to 3 (zero and negative limits are accepted), chosen by the length.
        qv::output_limit = static_cast<int>(size % 5) - 1;
        read_both_passes();
        qv::report_steps_total = qv::steps_read;
        qv::walk_files(qv::file_tree_root, qv::count_file_references);
        write_whole_report();
    } catch (const qv::fuzz::FatalEnd&) {
    }
    qv::reset_program_state(); // also ends the serving of `bytes`
    return 0;
}

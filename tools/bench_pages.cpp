// Times the reading passes and the field and relationship pages of a generated project, phase by
// phase, in one process, with the peak resident memory after each phase.
//
//   bench_pages DIR [OUTPUT_LIMIT]
//
// DIR is a project made by generate_project (reports in DIR/reports, named Gen_1.xml ... in the
// order of its file numbers; pages go into DIR/report, whose folders the generator made). Every
// file's field and relationship detail pages are written; OUTPUT_LIMIT (default 100, as the
// generator's project file sets it) bounds each field cascade. Prints one line per phase: wall
// time, and the process's peak resident memory so far (VmHWM).
#include "diagnostics/reporter.h"
#include "html/pages/details/field_details.h"
#include "html/pages/details/relation_details.h"
#include "html/pages/lists/field_list.h"
#include "html/pages/lists/relation_list.h"
#include "model/counting.h"
#include "model/file_actions.h"
#include "model/fmp_file.h"
#include "model/object_trees.h"
#include "reader/pass1.h"
#include "reader/pass2.h"
#include "settings/categories.h"
#include "settings/project_settings.h"
#include "settings/run_state.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

long peak_kib() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}

// Runs `phase` with standard output discarded and prints its time and the peak memory so far.
template <class Phase> void timed(const char* name, Phase phase) {
    std::ostringstream discarded;
    std::streambuf* console = std::cout.rdbuf(discarded.rdbuf());
    const auto start = std::chrono::steady_clock::now();
    phase();
    const auto end = std::chrono::steady_clock::now();
    std::cout.rdbuf(console);
    const double seconds = std::chrono::duration<double>(end - start).count();
    std::printf("%-26s %8.3f s   peak %7.1f MiB\n", name, seconds, peak_kib() / 1024.0);
}

void for_each_file(void (*action)(qv::FmpFile&)) {
    std::vector<qv::FmpFile*> files;
    for (qv::FmpFile* file : qv::files_by_number)
        if (file != nullptr)
            files.push_back(file);
    for (qv::FmpFile* file : files)
        action(*file);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: bench_pages DIR [OUTPUT_LIMIT]\n";
        return 2;
    }
    namespace fs = std::filesystem;
    const std::string dir = argv[1];
    qv::output_limit = argc > 2 ? std::atoi(argv[2]) : 100;
    qv::report_root = dir + "/report";
    qv::xml_input_path = dir + "/reports/";
    qv::category_enabled[qv::SCR_ERR] = true;
    qv::category_enabled[qv::FILE_MISSG] = true;

    int files = 0;
    while (fs::exists(qv::xml_input_path + "Gen_" + std::to_string(files + 1) + ".xml"))
        ++files;
    for (int f = 1; f <= files; ++f) {
        qv::FmpFile* file = qv::insert_file("Gen_" + std::to_string(f), f);
        file->field_output = file->relation_output = true;
    }
    qv::file_count = files;
    qv::allocate_dependency_matrices();
    std::printf("%d files\n", files);

    timed("pass 1", [&] {
        qv::pass_number = 1;
        for (int f = 1; f <= files; ++f) {
            const std::string name = "Gen_" + std::to_string(f) + ".xml";
            qv::read_xml_objects((qv::xml_input_path + name).c_str(), name);
        }
    });
    timed("pass 2", [] {
        qv::pass_number = 2;
        qv::walk_files(qv::file_tree_root, qv::read_xml_details);
    });
    timed("reference counting",
          [] { qv::walk_files(qv::file_tree_root, qv::count_file_references); });
    timed("field list pages", [] { for_each_file(qv::write_field_lists); });
    timed("field detail pages", [] {
        for_each_file([](qv::FmpFile& file) {
            qv::set_current_details_dir(&file);
            qv::walk_fields(file.field_tree, qv::write_field_details);
        });
    });
    timed("relationship list pages", [] { for_each_file(qv::write_relation_lists); });
    timed("relationship detail pages", [] {
        for_each_file([](qv::FmpFile& file) {
            qv::set_current_details_dir(&file);
            qv::walk_relations(file.relation_tree, qv::write_relation_details);
        });
    });
    std::printf("errors %d, warnings %d, largest cascade %d\n", qv::error_count, qv::warning_count,
                qv::max_cascade_depth);
    return 0;
}

// Times the page families of the fields, relationships and layouts, the error/warning categories
// and the search terms on a generated project, beside the two reading passes of the same run.
//
//   bench_pages DIR
//
// DIR holds a project made by `generate_project --html` ("Quorvane_dat.tab", reports/, report/).
// The tool reads the project in process as the engine does (project file, pass 1, pass 2,
// reference counting), then writes, each timed on its own: every field's, relationship's and
// layout's detail pages and every file's list pages of these kinds, the page of every switched-on
// category and the page of every search term. It prints the wall-clock time of each step and the
// process's peak resident memory after it. The engine's console log goes to DIR/bench_pages.log.
#include "diagnostics/clock.h"
#include "diagnostics/program_folder.h"
#include "html/framework/detail_frame.h"
#include "html/framework/framesets.h"
#include "html/pages/categories/category_page.h"
#include "html/pages/details/field_details.h"
#include "html/pages/details/layout_details.h"
#include "html/pages/details/relation_details.h"
#include "html/pages/lists/field_list.h"
#include "html/pages/lists/layout_list.h"
#include "html/pages/lists/relation_list.h"
#include "html/pages/search/search_page.h"
#include "model/counting.h"
#include "model/file_actions.h"
#include "model/fmp_file.h"
#include "model/search_counts.h"
#include "model/step_table.h"
#include "project/project_reader.h"
#include "reader/pass1.h"
#include "reader/pass2.h"
#include "settings/categories.h"
#include "settings/project_settings.h"
#include "settings/run_state.h"
#include "settings/test_strings.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <sys/resource.h>

namespace {

long peak_kib() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

template <class Step> void timed(const char* what, Step step) {
    const auto start = qv::clock_ms();
    step();
    const auto ms = qv::clock_ms() - start;
    std::fprintf(stderr, "%-28s %8.2f s   peak %7.1f MiB\n", what, static_cast<double>(ms) / 1000.0,
                 static_cast<double>(peak_kib()) / 1024.0);
}

void read_project_and_passes() {
    qv::init_ew_test_strings(qv::step_lookup.row_count);
    qv::reset_search_counts();
    qv::seed_encodings_used();
    qv::open_project_file();
    qv::on_file_record = qv::write_file_framesets;
    qv::read_project_file();
    std::string entry;
    timed("pass 1", [&] {
        while (qv::next_xml_input_name(entry))
            qv::read_xml_objects((qv::xml_input_path + entry).c_str(), entry);
    });
    qv::close_project_file();
    timed("pass 2 and counting", [] {
        qv::pass_number = 2;
        qv::walk_files(qv::file_tree_root, qv::read_xml_details);
        qv::walk_files(qv::file_tree_root, qv::count_file_references);
    });
}

// Every file's detail pages of the kinds whose writers are bound.
void write_bound_detail_pages() {
    qv::file_action_choice = qv::FileAction::WriteDetailPages;
    qv::do_file_action(qv::file_tree_root);
}

template <void (*Write)(qv::FmpFile&)> void write_lists_of(qv::FmpFile* file) {
    Write(*file);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: bench_pages DIR" << std::endl;
        return 2;
    }
    const std::string shown_path = std::string(argv[1]) + "/bench_pages";
    std::ofstream log(std::string(argv[1]) + "/bench_pages.log");
    std::streambuf* console = std::cout.rdbuf(log.rdbuf());
    qv::set_program_dir(shown_path.c_str());
    read_project_and_passes();

    // One detail writer bound at a time: each detail step writes that kind's pages alone.
    qv::write_field_details_hook = qv::write_field_details;
    timed("field detail pages", write_bound_detail_pages);
    timed("field list pages",
          [] { qv::walk_files(qv::file_tree_root, write_lists_of<qv::write_field_lists>); });
    qv::write_field_details_hook = nullptr;
    qv::write_relation_details_hook = qv::write_relation_details;
    timed("relationship detail pages", write_bound_detail_pages);
    timed("relationship list pages",
          [] { qv::walk_files(qv::file_tree_root, write_lists_of<qv::write_relation_lists>); });
    qv::write_relation_details_hook = nullptr;
    qv::write_layout_details_hook = qv::write_layout_details;
    timed("layout detail pages", write_bound_detail_pages);
    timed("layout list pages",
          [] { qv::walk_files(qv::file_tree_root, write_lists_of<qv::write_layout_lists>); });
    timed("category pages", [] {
        for (int category = qv::SCR_ERR; category <= qv::MT_TEST; ++category)
            if (qv::category_enabled[category])
                qv::write_ew_category_page(category);
    });
    timed("search pages", [] {
        for (int term = 0; term < qv::search_count; ++term)
            qv::write_search_term_page(term);
    });
    std::cout.rdbuf(console);
    return 0;
}

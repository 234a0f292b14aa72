#include "engine/run.h"

#include "diagnostics/clock.h"
#include "diagnostics/program_folder.h"
#include "diagnostics/reading_task.h"
#include "diagnostics/reporter.h"
#include "engine/banner.h"
#include "engine/memory_guard.h"
#include "engine/output_steps.h"
#include "engine/parallel_reading.h"
#include "engine/report_root.h"
#include "engine/run_log_check.h"
#include "html/framework/framesets.h"
#include "html/pages/index2_page.h"
#include "html/pages/pages.h"
#include "model/counting.h"
#include "model/file_actions.h"
#include "model/fmp_file.h"
#include "model/registration.h"
#include "model/search_counts.h"
#include "model/step_table.h"
#include "project/project_reader.h"
#include "reader/pass1.h"
#include "reader/pass2.h"
#include "settings/project_settings.h"
#include "settings/run_state.h"
#include "settings/run_timing.h"
#include "settings/test_strings.h"

#include <iostream>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace qv {

void (*after_project_read)() = nullptr;

namespace {

void start_process(const char* program_path) {
    hold_standard_streams();
    install_memory_guard();
    bind_report_pages();
    set_program_dir(program_path);
    run_start = step_start = clock_ms();
    set_run_date();
    std::cout << run_date_text << std::endl;
    print_banner();
}

// A file's folders are checked before its first pages, the frameset pages.
void start_file_pages(FmpFile& file) {
    check_file_folders(file);
    write_file_framesets(file);
}

// The file records in the order the project file lists them. Their pages start once the whole
// project file is read: whether there is an HTML report at all is said in "--OPTIONS--", after
// the file list, and without one a file's framesets would frame pages that are never written.
std::vector<FmpFile*> files_listed;

void note_file_listed(FmpFile& file) {
    files_listed.push_back(&file);
}

void read_project() {
    init_ew_test_strings(step_lookup.row_count);
    reset_search_counts();
    seed_encodings_used();
    std::cout << "Reading Quorvane \"dat\" file." << std::endl;
    open_project_file();
    on_report_root = claim_report_root;
    on_file_record = note_file_listed;
    read_project_file();
    if (html_report) {
        for (FmpFile* file : files_listed)
            start_file_pages(*file);
    }
    files_listed.clear();
    close_file_folders();
    if (after_project_read != nullptr)
        after_project_read();
    write_index2_page();
    files_read = 0;
}

// ---- One thread: the reading as it always was.

void run_pass_1_directly() {
    // A report listed twice is read once: a second reading would add nothing but wrong counts.
    std::unordered_set<std::string> listed;
    std::string entry;
    while (next_xml_input_name(entry)) {
        if (!listed.insert(entry).second)
            continue;
        const std::string path = xml_input_path + entry;
        if (read_xml_objects(path.c_str(), entry))
            ++files_read;
    }
}

// ---- Several threads: the same reading as tasks (engine/parallel_reading.h).

// The owners of the writes that tasks keep: the file records.
std::vector<const void*> owners_of(const std::vector<FmpFile*>& files) {
    return std::vector<const void*>(files.begin(), files.end());
}

// Pass 1 with one task per listed report, in list order. Reports that fill the same file record
// are read by one worker in list order, so that file's trees and report name end as they would.
void run_pass_1_in_parallel(int threads) {
    std::unordered_set<std::string> listed;
    std::vector<std::string> entries;
    // The names are read here, before any report; a fatal error in the list comes after the logs
    // of the reports listed before it, as it would.
    ReadingTask list_task;
    enter_task(&list_task);
    try {
        std::string entry;
        while (next_xml_input_name(entry))
            if (listed.insert(entry).second)
                entries.push_back(entry);
    } catch (const TaskStop&) {
    }
    enter_task(nullptr);

    // Which file record each report fills, found silently; a report whose name cannot be read
    // gets a work item of its own (its reading ends the run).
    std::vector<FmpFile*> filled(entries.size(), nullptr);
    run_on_threads(entries.size(), threads, [&](std::size_t i) {
        ReadingTask peek;
        enter_task(&peek);
        try {
            filled[i] = peek_report_file(xml_input_path + entries[i]);
        } catch (const TaskStop&) {
            filled[i] = nullptr;
        }
        enter_task(nullptr);
    });
    std::vector<std::vector<std::size_t>> items;
    std::unordered_map<FmpFile*, std::size_t> item_of_file;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (filled[i] != nullptr) {
            const auto [at, added] = item_of_file.emplace(filled[i], items.size());
            if (!added) {
                items[at->second].push_back(i);
                continue;
            }
        }
        items.push_back({i});
    }

    std::vector<char> read_to_end(entries.size(), 0);
    run_reading_tasks(entries.size(), items, owners_of(files_in_name_order()), threads,
                      [&](std::size_t i) {
                          const std::string path = xml_input_path + entries[i];
                          read_to_end[i] = read_xml_objects(path.c_str(), entries[i]) ? 1 : 0;
                      });
    // Reading the names writes nothing but a fatal error's message.
    list_task.log.replay(std::cout, std::cerr);
    list_task.writes.run_all();
    for (const void* owner : list_task.owners())
        list_task.find_owner_writes(owner)->run_all();
    if (list_task.stopped)
        fatal_error_exit();
    for (const char read : read_to_end)
        files_read += read;
}

// Pass 2 with one task per file record, in the order of the file walk.
void run_pass_2_in_parallel(int threads) {
    const std::vector<FmpFile*> files = files_in_name_order();
    std::vector<std::vector<std::size_t>> items(files.size());
    for (std::size_t i = 0; i < files.size(); ++i)
        items[i] = {i};
    run_reading_tasks(files.size(), items, owners_of(files), threads,
                      [&](std::size_t i) { read_xml_details(files[i]); });
}

void run_pass_1() {
    files_read = 0;
    const int threads = reading_thread_count();
    if (threads > 1) {
        run_pass_1_in_parallel(threads);
    } else {
        run_pass_1_directly();
    }
}

void run_pass_2() {
    close_project_file();
    std::cout << "\nStarting Pass 2" << std::endl << std::endl;
    pass_number = 2;
    const int threads = reading_thread_count();
    if (threads > 1) {
        run_pass_2_in_parallel(threads);
    } else {
        // Nothing reads the used-by sets before pass 2 has ended.
        const UseBatch batch;
        walk_files(file_tree_root, read_xml_details);
    }
    count_files_without_script_text();
    if (files_without_script_text > 0) {
        ++warning_count;
        std::cout << "\n*** Warning: no usable script text is present for the following file(s):"
                  << std::endl;
        list_files_without_script_text();
    }
    std::cout << "\nFinished reading all files.\n" << std::endl;
    print_step_time();
}

void run_analysis() {
    analysis_start = clock_ms();
    report_steps_total = steps_read;
    walk_files(file_tree_root, count_file_references);
}

void print_totals() {
    std::cerr << "\nTotal files read: " << files_read << std::endl;
    std::cout << "Total scripts read: " << scripts_read << std::endl;
    std::cout << "Total script steps read: " << steps_read << std::endl;
    std::cout << "Maximum cascade depth: " << max_cascade_depth << std::endl;
    std::cout << "Total time: " << total_time_text << std::endl;
    if (warning_count > 0)
        std::cout << "\n*** " << warning_count << " warnings were logged.\n"
                  << "    Please check the log for further explanation." << std::endl;
    if (error_count > 0)
        std::cout << "\n*** " << error_count << " errors were logged.\n"
                  << "    Please check the log for further explanation." << std::endl;
    std::cout << "\nYou may save this log file "
              << "(\"WinSIOUX Text Window\") "
              << "\nand rename it if you wish." << std::endl;
}

} // namespace

int engine_main(int argc, char** argv) {
    start_process(argc > 0 ? argv[0] : nullptr);
    read_project();
    run_pass_1();
    run_pass_2();
    run_analysis();
    run_output_steps();
    print_totals();
    return run_log_status();
}

} // namespace qv

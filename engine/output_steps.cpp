#include "engine/output_steps.h"

#include "diagnostics/clock.h"
#include "diagnostics/reporter.h"
#include "engine/report_root.h"
#include "html/framework/report_driver.h"
#include "settings/project_settings.h"
#include "settings/run_state.h"
#include "settings/run_timing.h"
#include "xmlout/xmlout.h"

#include <iostream>
#include <string>
#include <vector>

namespace qv {

namespace {

/// Step 7 of the HTML report: the total time runs from the start of the run to the end of the
/// project pages, less the span from the end of pass 2 to the start of the HTML report.
void fix_total_time() {
    run_end = clock_ms() - (html_start - analysis_start);
    total_time_text = elapsed_time_text(run_start, run_end);
}

/// Writes every page family that is built. While some are not, the run names them on the error
/// stream and ends with the fatal exit: an incomplete report is never reported as complete.
void write_html_step() {
    write_html_report(fix_total_time);
    const std::vector<std::string> missing = unwritten_page_families();
    if (missing.empty())
        return;
    print_step_time();
    // The closing totals are not reached; the depth of the cascades written is shown here.
    std::cout << "Maximum cascade depth: " << max_cascade_depth << std::endl;
    std::cerr << "\n*** The HTML report is incomplete: each page family below is not built in "
                 "this version and was not written:";
    for (const std::string& family : missing)
        std::cerr << "\n    " << family;
    std::cerr << std::endl;
    fatal_error_exit();
}

/// One timed output step: start line, the writer, completion line, step time. After the last
/// step's writer the report folders are confirmed (engine/report_root.h), so that no output is
/// said to be complete while a folder it went into is no longer in the report tree.
template <class Writer>
void run_timed_step(const char* start_line, Writer write, const char* completion_line, bool last) {
    step_start = clock_ms();
    std::cout << start_line << std::endl;
    write();
    if (last)
        confirm_report_folders();
    std::cout << completion_line << std::endl;
    print_step_time();
}

} // namespace

void run_output_steps() {
    enum class Step { none, objects, summary, html };
    const Step last = html_report   ? Step::html
                      : xml_summary ? Step::summary
                      : xml_objects ? Step::objects
                                    : Step::none;
    if (xml_objects)
        run_timed_step("\nGenerating xml objects file ...", write_objects_xml,
                       "\nxml objects file complete.\n", last == Step::objects);
    if (xml_summary)
        run_timed_step("\nGenerating xml summary file ...", write_summary_xml,
                       "\nxml summary file complete.\n", last == Step::summary);
    html_start = clock_ms();
    if (html_report) {
        run_timed_step("\nGenerating html files ...", write_html_step, "\nReport complete.\n",
                       last == Step::html);
    } else {
        if (last == Step::none)
            confirm_report_folders();
        run_end = clock_ms();
        total_time_text = elapsed_time_text(run_start, run_end);
    }
}

} // namespace qv

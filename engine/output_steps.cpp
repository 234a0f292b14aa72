#include "engine/output_steps.h"

#include "diagnostics/clock.h"
#include "diagnostics/reporter.h"
#include "engine/run_state.h"
#include "engine/run_timing.h"
#include "settings/project_settings.h"
#include "xmlout/xmlout.h"

#include <iostream>

namespace qv {

namespace {

/// Ends the run where it reaches an output this version of the engine cannot write yet, so that a
/// run never reports success without its outputs.
[[noreturn]] void step_not_built(const char* what) {
    std::cerr << "\n*** " << what << " is not built in this version of the engine." << std::endl;
    fatal_error_exit();
}

/// One timed output step: start line, the writer, completion line, step time.
template <class Writer>
void run_timed_step(const char* start_line, Writer write, const char* completion_line) {
    step_start = clock_ms();
    std::cout << start_line << std::endl;
    write();
    std::cout << completion_line << std::endl;
    print_step_time();
}

} // namespace

void run_output_steps() {
    if (xml_objects)
        run_timed_step("\nGenerating xml objects file ...", write_objects_xml,
                       "\nxml objects file complete.\n");
    if (xml_summary)
        run_timed_step("\nGenerating xml summary file ...", write_summary_xml,
                       "\nxml summary file complete.\n");
    html_start = clock_ms();
    if (html_report) {
        run_timed_step(
            "\nGenerating html files ...", [] { step_not_built("The HTML report"); },
            "\nReport complete.\n");
    } else {
        run_end = clock_ms();
        total_time_text = elapsed_time_text(run_start, run_end);
    }
}

} // namespace qv

/*
 * Builds the two opening sections of the summary document as strings, one element per line through
 * add_element_line. Free text goes through xml_text, and counts go through int_to_string. The
 * analysis summary also stamps the run's end, so the duration it reports stops at that call.
 */
#include "xmlout/summary_head.h"

#include "diagnostics/clock.h"
#include "diagnostics/conversions.h"
#include "model/counting.h"
#include "model/fmp_file.h"
#include "settings/project_settings.h"
#include "settings/run_state.h"
#include "settings/run_timing.h"
#include "settings/tables.h"
#include "xmlout/xml_text.h"

namespace qv {

std::string write_xml_project_info() {
    std::string text = "<projectinfo>\n";
    add_element_line(text, "client", xml_text(project_client));
    add_element_line(text, "project", xml_text(project_title));
    add_element_line(text, "programmer", xml_text(project_programmer));
    add_element_line(text, "comments", xml_text(project_comments));
    add_element_line(text, "version", xml_text(project_version));
    text += "</projectinfo>\n\n";
    return text;
}

std::string write_xml_analysis_summary() {
    std::string text = "<analysissummary>\n";
    add_element_line(text, "date", xml_text(project_date));
    // The number of files is the number of file records: a name listed twice is one file.
    add_element_line(text, "files", int_to_string(file_record_count));
    add_element_line(text, "scripts", int_to_string(scripts_read));
    add_element_line(text, "scriptsteps", int_to_string(report_steps_total));
    // Indices 0 to 3 follow the order add_file_totals fills them in: fields, relationships,
    // layouts, fields on layouts. They must be summed before this call.
    add_element_line(text, "fields", int_to_string(project_totals[0]));
    add_element_line(text, "relations", int_to_string(project_totals[1]));
    add_element_line(text, "layouts", int_to_string(project_totals[2]));
    add_element_line(text, "fields_on_layouts", int_to_string(project_totals[3]));
    add_element_line(text, "quorvane_engine_version", xml_text(std::string(version_text)));

    // Anything done after this point is not part of the reported duration, such as writing the
    // file elements and the search results.
    run_end = clock_ms();
    total_time_text = elapsed_time_text(run_start, run_end);
    add_element_line(text, "analysis_duration", xml_text(total_time_text));
    text += "</analysissummary>\n\n";
    return text;
}

} // namespace qv

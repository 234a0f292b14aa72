// Pass-2 file reader: reopens one file's design report and hands each catalog to its reader. Also
// the reader's program-wide records.

#include "reader/pass2.h"

#include "diagnostics/program_state.h"
#include "diagnostics/reading_task.h"
#include "diagnostics/reporter.h"
#include "diagnostics/thread_objects.h"
#include "model/fmp_file.h"
#include "model/object_ref.h"
#include "model/script_step.h"
#include "reader/catalogs.h"
#include "reader/element_walker.h"
#include "reader/pass1.h"
#include "reader/report_open.h"
#include "settings/project_settings.h"
#include "settings/run_state.h"
#include "xml/file_names.h"
#include "xml/tag_navigation.h"
#include "xml/tag_reader.h"
#include "xml/xml_input_stream.h"

#include <iostream>
#include <optional>

namespace qv {

namespace {
constinit thread_local ObjectRef* current_ref_slot = nullptr;
constinit thread_local ScriptStep* current_step_slot = nullptr;
constinit thread_local std::string* current_body_text_slot = nullptr;
} // namespace

// Each thread's own (diagnostics/thread_objects.h): running out of memory as a thread first reads
// ends the run through the memory guard.
thread_local ObjectRef& current_ref = thread_object(current_ref_slot);
thread_local ScriptStep& current_step = thread_object(current_step_slot);
thread_local std::string& current_body_text = thread_object(current_body_text_slot);

namespace {

const std::string file_tag = "File";
const std::string name_tag = "Name";

} // namespace

void reset_pass2_state() {
    clear_object_ref(current_ref);
    current_ref.target_file = nullptr;
    reset_step(current_step);
    reset_step_indent();
    file_steps_read = 0;
    layout_fields_read = 0;
    reset_button_state();
    current_body_text.clear();
}

void read_xml_details(FmpFile* file) {
    if (!is_file_record(file))
        return;
    XmlInputStream stream;
    clear_object_ref(current_ref);

    const std::string path = xml_input_path + file->xml_report_name;
    // A listed file whose report pass 1 never read has no report name: the path would be the input
    // folder alone, which must not be opened as a report. The error names the report that matched
    // no listed file, when there was one: most likely the report of this file.
    if (file->xml_report_name.empty())
        report_err_warn(800, xml_input_path + first_unmatched_report);
    open_report_or_fail(stream, path);
    log_out() << "\nReading file: " << file->xml_report_name << std::endl;

    skip_to_tag(stream, file_tag, OPEN_TAG);
    find_child_tag(stream, file_tag, name_tag, OPEN_TAG);
    std::string fmp_name;
    bool has_amp = false;
    bool has_wide = false;
    if (!read_text(stream, fmp_name, has_amp, has_wide))
        report_err_warn(807);
    log_out() << "\n Processing FMP file: " << decoded_file_name(fmp_name) << std::endl;

    while (!stream.eof()) {
        const std::optional<Catalog> catalog = next_catalog(stream);
        if (!catalog)
            break;
        switch (*catalog) {
        case Catalog::Field:
            read_field_details(stream, file);
            break;
        case Catalog::Relation:
            read_relation_details(stream, file);
            break;
        case Catalog::Layout:
            read_layout_details(stream, file);
            break;
        case Catalog::Script:
            read_script_details(stream, file);
            run_shared([steps = file_steps_read] { steps_read += steps; });
            file->script_line_count = file_steps_read;
            file_steps_read = 0;
            break;
        }
    }

    if (!close_xml_input(stream))
        report_err_warn(802, path);
}

namespace {
// The reset of this file's program-wide values, run by `reset_program_state`.
[[maybe_unused]] const bool state_reset_registered =
    register_state_reset(StateLayer::reader, reset_pass2_state);
} // namespace

} // namespace qv

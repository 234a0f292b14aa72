/*
 * Defines the page streams and the detail-page and reading context they share. It also registers
 * `reset_report_state`, which returns each context value to its initial value (null, 0, NUL or
 * empty) and leaves the six streams as they are.
 */
#include "settings/report_state.h"

#include "diagnostics/program_state.h"

namespace qv {

OutputFile list_page_stream;
OutputFile frameset_stream;
OutputFile dashboard_stream;
OutputFile details_panel_stream;
OutputFile xref_panel_stream;
OutputFile encodings_stream;

FmpFile* current_details_file = nullptr;
ScriptObject* current_details_script = nullptr;
FieldObject* current_details_field = nullptr;
int xref_entry_mode = 0;
std::string details_page_prefix;
char details_kind_letter = '\0';
std::string current_details_dir;
EwListPage* current_ew_page = nullptr;

thread_local std::string current_body_text;

void reset_report_state() {
    current_details_file = nullptr;
    current_details_script = nullptr;
    current_details_field = nullptr;
    xref_entry_mode = 0;
    details_page_prefix.clear();
    details_kind_letter = '\0';
    current_details_dir.clear();
    current_ew_page = nullptr;
    // Each thread has its own copy, which starts empty, so this clears only the copy of the thread
    // that runs the reset.
    current_body_text.clear();
}

namespace {
// The reset of this file's program-wide values, run by `reset_program_state`.
[[maybe_unused]] const bool state_reset_registered =
    register_state_reset(StateLayer::settings, reset_report_state);
} // namespace

} // namespace qv

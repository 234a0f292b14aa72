/*
 * Holds the values read from the project file as namespace-scope variables, each starting at its
 * initial value, and `reset_project_settings` puts every one back to that same value. The reset is
 * registered with `register_state_reset` while this file's static variables are initialised, so
 * the program-wide reset reaches it without any caller naming it.
 */
#include "settings/project_settings.h"

#include "diagnostics/program_state.h"

#include <algorithm>
#include <iterator>

namespace qv {

std::string report_root;
std::string xml_input_path;

std::string project_client;
std::string project_title;
std::string project_programmer;
std::string project_comments;
std::string project_version;
std::string project_date;

bool xml_objects = true;
bool xml_summary = true;
bool html_report = true;
bool search_comments = false;
int output_limit = 10000;
bool category_enabled[EW_SIZE] = {};

std::string search_strings[MAX_SEARCH_TERMS];
int search_count = 0;

void reset_project_settings() {
    report_root.clear();
    xml_input_path.clear();
    project_client.clear();
    project_title.clear();
    project_programmer.clear();
    project_comments.clear();
    project_version.clear();
    project_date.clear();
    xml_objects = true;
    xml_summary = true;
    html_report = true;
    search_comments = false;
    output_limit = 10000;
    std::fill(std::begin(category_enabled), std::end(category_enabled), false);
    // Every slot is emptied, not only the first `search_count`, so no term from an earlier project
    // file survives.
    for (std::string& term : search_strings)
        term.clear();
    search_count = 0;
}

namespace {
// The reset of this file's program-wide values, run by `reset_program_state`.
[[maybe_unused]] const bool state_reset_registered =
    register_state_reset(StateLayer::settings, reset_project_settings);
} // namespace

} // namespace qv

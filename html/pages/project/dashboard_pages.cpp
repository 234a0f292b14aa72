// The dashboard, the report's front page: "Dashboard_Structure.html", a frameset of the dashboard
// main page beside the project pages, and "dashboard_main.html" with its buttons and blocks. Both
// lie in "Details/html" and are written last, once the run's total time is fixed.
#include "diagnostics/output_guards.h"
#include "html/framework/page_streams.h"
#include "html/pages/project/dashboard_blocks.h"
#include "html/pages/project/page_frames.h"
#include "html/pages/project/project_pages.h"
#include "model/report_tree.h"
#include "settings/project_settings.h"
#include "settings/tables.h"

#include <array>
#include <utility>

namespace qv {

namespace {

/// The slogan in the logo's alternative text.
constexpr std::string_view product_slogan = "Design Analysis for FileMaker Pro";

/// The six buttons: label and page in "QuorvaneExtras". "Err_Warn.html" and
/// "Search_Results.html" are front-end pages that frame the engine's two list pages.
constexpr std::array<std::pair<std::string_view, std::string_view>, 6> dashboard_buttons = {{
    {"Structure", structure_page},
    {"Analysis", analysis_page},
    {"Errors/Warnings", err_warn_page},
    {"Obsolete Objects", obsolete_page},
    {"Dependency", dependency_page},
    {"Search Results", search_results_page},
}};

} // namespace

// The cell and the link both carry the mainbutton class. The address and the label are inserted
// unencoded, so callers pass finished text.
std::string write_dashboard_button(const std::string& address, const std::string& label) {
    std::string row(tr_top_open);
    row += td_class_open;
    row += mainbutton_class;
    row += tag_end_string;
    row += href_open;
    row += address;
    row += quote_newline;
    row += class_attr_open;
    row += mainbutton_class;
    row += tag_end_string;
    row += label;
    row += anchor_end_string;
    row += td_close;
    row += tr_close;
    return row;
}

// Writes the outer frameset. The size list "200, *" gives the main frame 200 pixels and the
// details frame the rest.
void write_dashboard_frameset() {
    const OutputPath output = html_output(dashboard_structure_page);
    open_output_or_die(dashboard_stream, output);
    dashboard_stream << html_open << head_open << title_start_string << title_prefix
                     << project_title << title_end_string << head_close << newline_string;
    dashboard_stream << frameset_open << "200, *" << tag_end_string;
    // The main page lies in the same folder as this frameset, so its source has no path. The
    // details frame starts on the structure page, reached through up_dir_string and extras_folder.
    dashboard_stream << frame_src_open << dashboard_main_page << "\" " << name_attr_open
                     << dashboard_main_frame << tag_end_string;
    // Both frames are named because write_dashboard_main sets its base target to
    // dashboard_details_frame, which makes its buttons load beside it.
    dashboard_stream << frame_src_open << up_dir_string << extras_folder << "/" << structure_page
                     << "\" " << name_attr_open << dashboard_details_frame << tag_end_string;
    dashboard_stream << newline_string << frameset_close << html_close << '\n';
    close_output_or_die(dashboard_stream, output.path);
}

// All six button rows are built before the stream is opened. Each address climbs from Details/html
// into the extras folder, for example up_dir_string + extras_folder + "/" + analysis_page.
void write_dashboard_main() {
    std::string button_rows;
    for (const auto& [label, page] : dashboard_buttons) {
        const std::string address =
            std::string(up_dir_string) + std::string(extras_folder) + "/" + std::string(page);
        button_rows += write_dashboard_button(address, std::string(label)) + "\n";
    }
    const OutputPath output = html_output(dashboard_main_page);
    open_output_or_die(dashboard_stream, output);
    // Links without a target of their own open in the details frame of the frameset. The contact
    // block's links set their own target, so they open elsewhere.
    dashboard_stream << html_open << head_open << stylesheet_link_open << core_css << tag_end_string
                     << stylesheet_link_open << main_css << tag_end_string << base_target_open
                     << dashboard_details_frame << tag_end_string << head_close;
    // tag_end_string ends both the alt value and the img tag, just as it ends attribute values
    // elsewhere on this page.
    dashboard_stream << body_open << para_open << "<img src=\"quorvane.gif\"\n"
                     << "alt=\"QUORVANE&trade; " << product_slogan << tag_end_string << hr_string
                     << "\n\n<div class=\"map\">\n"
                     << '\n';
    dashboard_stream << table_open << button_rows << table_close << "</div>" << para_end_string
                     << hr_string << "\n"
                     << '\n';
    // The three blocks follow in this order, each one after a horizontal rule. The contact block
    // comes last because its paragraph stays open until body_close.
    dashboard_stream << write_project_info_block() << hr_string << "\n\n" << '\n';
    dashboard_stream << write_analysis_summary_block() << hr_string << "\n\n" << '\n';
    dashboard_stream << write_contact_block() << body_close << html_close << '\n';
    close_output_or_die(dashboard_stream, output.path);
}

} // namespace qv

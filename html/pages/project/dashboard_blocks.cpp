/*
 * Builds the text blocks of the dashboard main page as strings; nothing is written here, and the
 * caller streams the returned text. The blocks read the global project settings and run counters
 * at call time, so a block built before the run's totals are final shows the values of that
 * moment. Small helpers build span openings, count lines and the maker's link, so all blocks share
 * one markup pattern.
 */
#include "html/pages/project/dashboard_blocks.h"

#include "model/counting.h"
#include "model/fmp_file.h"
#include "settings/project_settings.h"
#include "settings/run_state.h"
#include "settings/tables.h"

namespace qv {

namespace {

// Only the opening tag is built; the caller appends the content and then span_end_string.
std::string span_open_line(std::string_view css_class) {
    std::string text(span_class_open);
    text += css_class;
    text += tag_end_string;
    return text;
}

// Example: count_line("Files: ", 3) gives "Files: 3" followed by br_newline_string. The label
// pointer is concatenated with a std::string, so it must not be null.
std::string count_line(const char* label, int count) {
    return label + std::to_string(count) + std::string(br_newline_string);
}

// The anchor is left open: the caller appends the link's content and closes it with
// anchor_end_string. The contact block uses this twice, around the logo and around the web text.
std::string blank_target_link_open() {
    std::string text(href_open);
    text += maker_web_address;
    text += quote_blank;
    text += target_attr_open;
    text += blank_target;
    text += tag_end_string;
    return text;
}

} // namespace

std::string write_label_data_line(const std::string& label, const std::string& value) {
    return span_open_line(label_class) + label + std::string(span_end_string) +
           std::string(br_newline_string) + span_open_line(data_class) + value + "\n" +
           std::string(span_end_string) + std::string(br_newline_string);
}

// Each setting is inserted as stored; an empty setting still yields its label and an empty data
// span.
std::string write_project_info_block() {
    std::string text = std::string(para_open) + "\n";
    text += write_label_data_line("Client:", project_client);
    text += write_label_data_line("Project:", project_title);
    text += write_label_data_line("Programmer:", project_programmer);
    text += write_label_data_line("Comments:", project_comments);
    text += write_label_data_line("Version:", project_version);
    text += para_end_string;
    text += "\n";
    return text;
}

// Two paragraphs: the first closes after the date, and the second holds every count in one data2
// span that closes after the time.
std::string write_analysis_summary_block() {
    std::string text = std::string(para_open) + "\n";
    text += span_open_line(label_class) + "Analysis Summary:" + std::string(span_end_string) +
            std::string(br_newline_string);
    text += span_open_line(data2_class) + "Date: " + project_date + std::string(span_end_string) +
            std::string(para_end_string) + "\n";
    text += std::string(para_open) + "\n" + span_open_line(data2_class);
    // The number of files is that of the file records: a name listed twice makes one file.
    text += count_line("Files: ", file_record_count);
    text += count_line("Scripts: ", scripts_read);
    text += count_line("Script Steps Read: ", report_steps_total);
    // Indexes 0 to 3 of project_totals appear under the labels fields, relations, layouts and
    // fields on layouts, in that order.
    text += count_line("Fields: ", project_totals[0]);
    text += count_line("Relations: ", project_totals[1]);
    text += count_line("Layouts: ", project_totals[2]);
    text += count_line("Fields on Layouts: ", project_totals[3]);
    // No line break follows the time; its span and paragraph close right behind it.
    text += "Time: " + total_time_text + std::string(span_end_string) +
            std::string(para_end_string) + "\n";
    return text;
}

// Only the data2 span is closed at the end. The paragraph opened here stays open, and
// write_dashboard_main appends body_close directly after this block.
std::string write_contact_block() {
    std::string text = std::string(para_open) + "\n";
    text += blank_target_link_open();
    text += std::string(img_src_open) + std::string(maker_logo_file) + std::string(quote_blank) +
            std::string(border_zero) + std::string(gt_newline);
    text += anchor_end_string;
    text += std::string(br_string) + std::string(br_string) + span_open_line(data2_class);
    text += std::string(strong_open) + std::string(maker_name) + std::string(strong_close) +
            std::string(br_string) + std::string(br_newline_string);
    text += std::string(maker_street) + std::string(br_newline_string);
    text += std::string(maker_suite) + std::string(br_newline_string);
    // The town and fax lines get an extra break, which leaves an empty line before the next group.
    text += std::string(maker_town) + std::string(br_string) + std::string(br_newline_string);
    text += std::string(maker_phone) + std::string(br_newline_string);
    text += std::string(maker_fax) + std::string(br_string) + std::string(br_newline_string);
    text += blank_target_link_open();
    text += std::string(maker_web_text) + std::string(anchor_end_string);
    text += span_end_string;
    return text;
}

} // namespace qv

#include "html/framework/detail_frame.h"

#include "diagnostics/conversions.h"
#include "diagnostics/output_guards.h"
#include "diagnostics/platform.h"
#include "diagnostics/program_state.h"
#include "html/framework/page_streams.h"
#include "html/framework/panel_snippets.h"
#include "html/links/kind_facts.h"
#include "html/links/page_names.h"
#include "html/markup/page_markup.h"
#include "model/fmp_file.h"
#include "settings/project_settings.h"
#include "settings/tables.h"

namespace qv {

std::string current_details_dir;

namespace {

std::string file_number_text(const ObjectNode& object) {
    return object.file != nullptr ? int_to_string(object.file->file_number) : std::string();
}

std::string display_name_of_file(const ObjectNode& object) {
    return object.file != nullptr ? object.file->display_name : std::string();
}

// The file's display name, ": ", the name and the ID in parentheses: title and caption text.
std::string object_title_text(const ObjectNode& object) {
    return display_name_of_file(object) + ": " + object.name + " (" + int64_to_string(object.id) +
           ")";
}

std::string page_path(const ObjectNode& object, const char* ending) {
    return detail_page_prefix(object) + int_to_string(object.custom_order) + ending + ".html";
}

// "<html>\n<head>\n" + content type + title + base target: the start of both panels.
std::string panel_head_start(const ObjectNode& object, const char* base_frame_end) {
    std::string head(html_open);
    head += head_open;
    head += content_type_line;
    head += "<title>\n" + object_title_text(object) + "</title>\n";
    head += "<base target=\"f" + file_number_text(object) + base_frame_end + "\">\n\n";
    head += details_css_links;
    head += "</head>\n\n\n";
    return head;
}

// "../../../Details/<folder>/<Kind>/f<n>_<L><k>_<D or X>.html": a panel's frame source.
std::string panel_source(const ObjectNode& object, char panel) {
    std::string source(detail_panel_link_base);
    source += "Details/";
    source += object.file != nullptr ? object.file->folder_name : std::string();
    source += "/";
    source += object_kind_word(object);
    source += "/f" + file_number_text(object) + "_" + object_kind_letter(object) +
              int_to_string(object.custom_order) + "_" + panel + ".html";
    return source;
}

} // namespace

void set_current_details_dir(FmpFile* file) {
    if (!is_file_record(file))
        return;
    current_details_dir =
        join_path(join_path(report_root, std::string(details_folder)), file->folder_name);
}

void reset_detail_context() {
    current_details_dir.clear();
}

std::string detail_page_prefix(const ObjectNode& object) {
    return current_details_dir + std::string(path_sep) + object_kind_word(object) +
           std::string(path_sep) + "f" + file_number_text(object) + "_" +
           object_kind_letter(object);
}

std::string object_caption(const ObjectNode& object) {
    return "<span class=\"pagesubhead\">\n" + object_title_text(object) + "</span><br/>\n";
}

std::string prev_next_row(const ObjectNode& object) {
    const std::string letter = object_kind_letter(object);
    const int previous = object.custom_order - 1;
    const int next =
        object.custom_order + 1 <= objects_of_kind_in_file(object) ? object.custom_order + 1 : 0;
    std::string row = "<td class=\"PrevNext\">\n";
    if (previous > 0)
        row += prev_next_link(object.file, letter, previous, "&lt;&lt; Prev");
    row += "&nbsp;\n";
    if (next > 0)
        row += prev_next_link(object.file, letter, next, "Next &gt;&gt;");
    row += "</td>\n</tr>\n</table>\n\n";
    return row;
}

std::string object_frameset_page(const ObjectNode& object) {
    const std::string n = file_number_text(object);
    std::string page = "<html>\n<head>\n<title>\n" + object_title_text(object) + "</title>\n\n";
    page += details_css_links;
    page += "</head>\n\n\n<frameset cols=\"*,*\">\n";
    page += "<frame src=\"" + panel_source(object, 'D') + "\"\nname=\"f" + n + "_Detl_Panel\">\n";
    page += "<frame src=\"" + panel_source(object, 'X') + "\"\nname=\"f" + n + "_Xref_Panel\">\n";
    page += "</frameset>\n\n</html>\n";
    return page;
}

void write_object_frameset(const ObjectNode& object) {
    const std::string path = page_path(object, "");
    open_output_or_die(frameset_stream, path);
    frameset_stream << object_frameset_page(object);
    close_output_or_die(frameset_stream, path);
}

std::string details_panel_head(const ObjectNode& object) {
    std::string head = panel_head_start(object, "_Details");
    head += page_head_cell(object.class_code, "Details:") + "\n";
    head += prev_next_row(object) + "\n";
    head += object_caption(object) + "\n";
    return head;
}

std::string xref_panel_head(const ObjectNode& object) {
    std::string head = panel_head_start(object, "_Detl_Panel");
    head += page_head_cell(object.class_code, "Cross-Reference:");
    head += "</tr>\n</table>\n\n\n";
    head += object_caption(object) + "<hr/>\n";
    return head;
}

std::string details_panel_end() {
    return "<p><hr/></p>\n" + html_page_end() + "\n";
}

std::string xref_panel_end() {
    return "\n<br/><hr/>" + html_page_end() + "\n";
}

DetailPanels::DetailPanels(const ObjectNode& object)
    : details_path_(page_path(object, "_D")), xref_path_(page_path(object, "_X")) {
    open_output_or_die(details_panel_stream, details_path_);
    details_panel_stream << details_panel_head(object);
    open_output_or_die(xref_panel_stream, xref_path_);
    xref_panel_stream << xref_panel_head(object);
}

std::ostream& DetailPanels::details() {
    return details_panel_stream;
}

std::ostream& DetailPanels::xref() {
    return xref_panel_stream;
}

void DetailPanels::close() {
    close(details_panel_end(), xref_panel_end());
}

void DetailPanels::close(const std::string& details_end, const std::string& xref_end) {
    details_panel_stream << details_end;
    close_output_or_die(details_panel_stream, details_path_);
    xref_panel_stream << xref_end;
    close_output_or_die(xref_panel_stream, xref_path_);
}

namespace {
// The reset of this file's program-wide values, run by `reset_program_state`.
[[maybe_unused]] const bool state_reset_registered =
    register_state_reset(StateLayer::html_framework, reset_detail_context);
} // namespace

} // namespace qv

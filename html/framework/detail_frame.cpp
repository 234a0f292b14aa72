/*
 * Builds an object's detail pages (their output places, the frameset page, and the heads and ends
 * of both panels) as strings appended piece by piece into reserved buffers. detail_page_output
 * names each page from the file number, kind letter and custom order. append_panel_source builds
 * the frameset's frame sources from those same pieces, so the two must stay in step. DetailPanels
 * writes both heads when it is built and both ends on close, using the program-wide panel streams
 * rather than streams of its own.
 */
#include "html/framework/detail_frame.h"

#include "diagnostics/conversions.h"
#include "diagnostics/output_guards.h"
#include "html/framework/page_streams.h"
#include "html/framework/panel_snippets.h"
#include "html/links/kind_facts.h"
#include "html/links/page_names.h"
#include "html/markup/page_markup.h"
#include "model/fmp_file.h"
#include "model/report_tree.h"
#include "settings/tables.h"

namespace qv {

namespace {

// Every text of a detail page is built in one reserved text: these are its pieces.

void append_file_number(std::string& out, const ObjectNode& object) {
    // With no file the number is left out, so a name starts "f_" and a base target is just "f"
    // plus its ending.
    if (object.file != nullptr)
        append_decimal(out, object.file->file_number);
}

// The file's display name, ": ", the name and the ID in parentheses: title and caption text.
void append_object_title_text(std::string& out, const ObjectNode& object) {
    if (object.file != nullptr)
        out += object.file->display_name;
    out += ": ";
    out += object.name;
    out += " (";
    append_decimal(out, object.id);
    out += ')';
}

// "<html>\n<head>\n" + content type + title + base target: the start of both panels.
void append_panel_head_start(std::string& head, const ObjectNode& object,
                             const char* base_frame_end) {
    head += html_open;
    head += head_open;
    head += content_type_line;
    head += "<title>\n";
    append_object_title_text(head, object);
    // The base target is "f<n>" plus the given ending: file 3 with "_Details" gives "f3_Details".
    head += "</title>\n<base target=\"f";
    append_file_number(head, object);
    head += base_frame_end;
    head += "\">\n\n";
    head += details_css_links;
    head += "</head>\n\n\n";
}

// "../../../Details/<folder>/<Kind>/f<n>_<L><k>_<D or X>.html": a panel's frame source.
void append_panel_source(std::string& source, const ObjectNode& object, char panel) {
    source += detail_panel_link_base;
    source += "Details/";
    // Without a file the folder part is empty, and the source reads "Details//<Kind>/...".
    if (object.file != nullptr)
        source += object.file->folder_name;
    source += '/';
    source += object_kind_word(object);
    source += "/f";
    append_file_number(source, object);
    source += '_';
    source += object_kind_letter(object);
    // The k in the name is custom_order, the same number that prev_next_row steps by one.
    append_decimal(source, object.custom_order);
    source += '_';
    source += panel;
    source += ".html";
}

void append_object_caption(std::string& out, const ObjectNode& object) {
    out += "<span class=\"pagesubhead\">\n";
    append_object_title_text(out, object);
    out += "</span><br/>\n";
}

} // namespace

OutputPath detail_page_output(const ObjectNode& object, const char* ending) {
    std::string name;
    name.reserve(32);
    name += 'f';
    append_file_number(name, object);
    name += '_';
    name += object_kind_letter(object);
    append_decimal(name, object.custom_order);
    name += ending;
    name += ".html";
    const std::optional<ObjectKind> kind = object_kind(object);
    // An object with no file or no known kind gets no_report_folder and keeps only its bare file
    // name.
    if (object.file == nullptr || !kind.has_value())
        return {no_report_folder, std::move(name)};
    return kind_output(*object.file, *kind, name);
}

std::string object_caption(const ObjectNode& object) {
    std::string caption;
    append_object_caption(caption, object);
    return caption;
}

std::string prev_next_row(const ObjectNode& object) {
    const std::string letter = object_kind_letter(object);
    // For the first object previous is 0, and no Prev link is written.
    const int previous = object.custom_order - 1;
    // custom_order 4 of 5 objects gives next 5. custom_order 5 of 5 gives next 0, and no Next link
    // is written.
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
    std::string page;
    page.reserve(1024);
    page += "<html>\n<head>\n<title>\n";
    append_object_title_text(page, object);
    page += "</title>\n\n";
    page += details_css_links;
    page += "</head>\n\n\n<frameset cols=\"*,*\">\n";
    page += "<frame src=\"";
    append_panel_source(page, object, 'D');
    page += "\"\nname=\"f";
    append_file_number(page, object);
    page += "_Detl_Panel\">\n<frame src=\"";
    append_panel_source(page, object, 'X');
    page += "\"\nname=\"f";
    append_file_number(page, object);
    page += "_Xref_Panel\">\n</frameset>\n\n</html>\n";
    return page;
}

void write_object_frameset(const ObjectNode& object) {
    // The empty ending gives the frameset's own name, the one without "_D" or "_X".
    const OutputPath output = detail_page_output(object, "");
    open_output_or_die(frameset_stream, output);
    frameset_stream << object_frameset_page(object);
    close_output_or_die(frameset_stream, output.path);
}

std::string details_panel_head(const ObjectNode& object) {
    std::string head;
    head.reserve(2048);
    // The details panel targets "f<n>_Details". The cross-reference panel targets
    // "f<n>_Detl_Panel", the frame that holds the details panel, so its links open in the left
    // frame.
    append_panel_head_start(head, object, "_Details");
    head += page_head_cell(object.class_code, "Details:");
    head += '\n';
    head += prev_next_row(object);
    head += '\n';
    append_object_caption(head, object);
    head += '\n';
    return head;
}

std::string xref_panel_head(const ObjectNode& object) {
    std::string head;
    head.reserve(2048);
    append_panel_head_start(head, object, "_Detl_Panel");
    head += page_head_cell(object.class_code, "Cross-Reference:");
    // There is no prev/next cell here, so the head row and table are closed directly.
    head += "</tr>\n</table>\n\n\n";
    append_object_caption(head, object);
    head += "<hr/>\n";
    return head;
}

std::string details_panel_end() {
    return "<p><hr/></p>\n" + html_page_end() + "\n";
}

std::string xref_panel_end() {
    return "\n<br/><hr/>" + html_page_end() + "\n";
}

DetailPanels::DetailPanels(const ObjectNode& object)
    : details_(detail_page_output(object, "_D")), xref_(detail_page_output(object, "_X")) {
    // The details panel is opened and given its head before the cross-reference panel is opened.
    open_output_or_die(details_panel_stream, details_);
    details_panel_stream << details_panel_head(object);
    open_output_or_die(xref_panel_stream, xref_);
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

// Each panel gets its end text before it is closed, and the panels close in the order they were
// opened.
void DetailPanels::close(const std::string& details_end, const std::string& xref_end) {
    details_panel_stream << details_end;
    close_output_or_die(details_panel_stream, details_.path);
    xref_panel_stream << xref_end;
    close_output_or_die(xref_panel_stream, xref_.path);
}

} // namespace qv

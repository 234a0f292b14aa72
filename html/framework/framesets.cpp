/*
 * Writes a FileMaker file's frameset pages, one per object kind, all on the shared
 * frameset_stream. write_file_framesets walks every kind, write_kind_frameset names, opens and
 * closes the page, and write_kind_frameset_page writes its text; the int overload first turns a
 * kind index into a kind.
 */
#include "html/framework/framesets.h"

#include "diagnostics/conversions.h"
#include "diagnostics/output_guards.h"
#include "html/framework/page_streams.h"
#include "model/fmp_file.h"
#include "model/report_tree.h"
#include "settings/tables.h"

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace qv {

void write_file_framesets(FmpFile& file) {
    for (ObjectKind kind : all_object_kinds)
        write_kind_frameset(file, kind);
}

void write_kind_frameset(FmpFile& file, int kind_index) {
    // An index that names no kind gives an empty optional, so nothing is opened or written.
    if (const std::optional<ObjectKind> kind = kind_of_index(kind_index))
        write_kind_frameset(file, *kind);
}

void write_kind_frameset(FmpFile& file, ObjectKind kind) {
    const OutputPath output =
        file_output(file, std::string(page_prefix) + int_to_string(file.file_number) + "_Main" +
                              std::string(kind_facts(kind).word) + std::string(html_suffix));
    // The shared frameset_stream is opened, filled and closed before the next kind's page can use
    // it; a failure to open or close ends the run.
    OutputFile& out = frameset_stream;
    open_output_or_die(out, output);
    write_kind_frameset_page(file, kind, out);
    close_output_or_die(out, output.path);
}

void write_kind_frameset_page(const FmpFile& file, ObjectKind kind, std::ostream& out) {
    const KindFacts& facts = kind_facts(kind);
    const std::string n = int_to_string(file.file_number);
    // Entry 0 of the kind's list pages is the custom-order page, the one the left frame opens
    // first.
    const std::string_view list_page = facts.list_pages[0].suffix;
    out << "<html>\n<head>\n<title>\n"
        << file.display_name << " - f" << n << list_page << "</title>\n</head>\n\n"
        << "<frameset cols=\"340,*\">\n\n"
        << "<frame src=\"" << file_folder_link_base << details_folder << "/" << file.folder_name
        << "/" << facts.folder << "/f" << n << list_page << "\"\n"
        << "name=\"f" << n << object_list_frame_end << "\">\n"
        << '\n'
        << "<frame src=\"" << file_folder_link_base << details_folder << "/" << html_folder << "/"
        << blank_page << "\"\n"
        << "name=\"f" << n << detl_xref_panel_frame_end << "\">\n"
        << '\n'
        << "</frameset>\n</html>" << '\n';
}

} // namespace qv

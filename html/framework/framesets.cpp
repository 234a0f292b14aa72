#include "html/framework/framesets.h"

#include "diagnostics/conversions.h"
#include "diagnostics/output_guards.h"
#include "diagnostics/platform.h"
#include "model/fmp_file.h"
#include "settings/project_settings.h"
#include "settings/report_state.h"
#include "settings/tables.h"

#include <ostream>
#include <string>

namespace qv {

namespace {

/// The custom-order list page of each kind, which the left frame shows.
std::string custom_list_suffix(int kind) {
    switch (kind) {
    case RELATION_KIND:
        return "_Relations_Custom.html";
    case FIELD_KIND:
        return "_Fields_Custom.html";
    case SCRIPT_KIND:
        return "_Scripts_Custom.html";
    case LAYOUT_KIND:
        return "_Layouts_Custom.html";
    default:
        return "_Unknown.html";
    }
}

} // namespace

void write_file_framesets(FmpFile& file) {
    for (int kind : {SCRIPT_KIND, FIELD_KIND, RELATION_KIND, LAYOUT_KIND})
        write_kind_frameset(file, kind);
}

void write_kind_frameset(FmpFile& file, int kind) {
    const std::string n = int_to_string(file.file_number);
    const std::string word(kind >= 0 && kind < 4 ? kind_names[kind] : "Unknown");
    const std::string list_page = custom_list_suffix(kind);
    const std::string path =
        join_path(join_path(join_path(report_root, std::string(details_folder)), file.folder_name),
                  "f" + n + "_Main" + word + ".html");

    OutputFile& out = frameset_stream;
    open_output_or_die(out, path);
    out << "<html>\n<head>\n<title>\n"
        << file.display_name << " - f" << n << list_page << "</title>\n</head>\n\n"
        << "<frameset cols=\"340,*\">\n\n"
        << "<frame src=\"../../Details/" << file.folder_name << "/" << word << "/f" << n
        << list_page << "\"\n"
        << "name=\"f" << n << "_ObjectList\">\n"
        << std::endl
        << "<frame src=\"../../Details/html/blank.html\"\n"
        << "name=\"f" << n << "_Detl_Xref_Panel\">\n"
        << std::endl
        << "</frameset>\n</html>" << std::endl;
    close_output_or_die(out, path);
}

} // namespace qv

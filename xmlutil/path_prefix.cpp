/*
 * Reads the folder prefix, the first line of the path file, after checking that the file is
 * readable.
 */
#include "diagnostics/platform.h"
#include "xmlutil/list_line.h"
#include "xmlutil/xml_util.h"

#include <fstream>

namespace qv {

bool get_path_pfx(const std::string& file_name, std::string& prefix) {
    prefix.clear();
    if (file_name.empty() || !is_readable_file(file_name))
        return false;
    std::ifstream in(file_name, std::ios::in | std::ios::binary);
    if (!in.is_open())
        return false;
    read_list_line(in, prefix);
    // A last line without LF sets end-of-file; clearing it means only the close decides the
    // result.
    in.clear();
    in.close();
    return !in.is_open();
}

} // namespace qv

/*
 * Reads one line and drops a trailing CR, so CR LF and LF files read alike.
 */
#include "xmlutil/list_line.h"

namespace qv {

void read_list_line(std::istream& in, std::string& line) {
    line.clear();
    std::getline(in, line);
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
}

} // namespace qv

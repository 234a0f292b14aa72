#include "project/project_lines.h"

namespace qv {

ProjectLine read_project_line(std::istream& in, std::string& line) {
    ProjectLine result;
    line.clear();
    if (!std::getline(in, line))
        return {false, true};
    result.got = true;
    result.end_met = in.eof(); // getline stopped at the end, not at a LF
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return result;
}

} // namespace qv

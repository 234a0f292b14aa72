#pragma once
/// \file
/// Line input of the project file: a line ends at LF; one CR directly before the LF, or at the end
/// of a last line without LF, belongs to the line end. Bytes are kept as they are.

#include <istream>
#include <string>

namespace qv {

/// What one read gave.
struct ProjectLine {
    bool got = false;     ///< a line was read (false: the file had ended before it)
    bool end_met = false; ///< the end of the file was met: no line, or a last line without LF
};

/// Reads the next line into `line` (emptied when none is left).
ProjectLine read_project_line(std::istream& in, std::string& line);

} // namespace qv

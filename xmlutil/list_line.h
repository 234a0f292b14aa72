#pragma once
/// \file
/// Line input of the utility's two input files. A line ends at LF (taken, not stored); one CR
/// directly before the LF, or at the end of a last line without LF, belongs to the line end; every
/// other byte is kept. The file is opened in binary mode, so this is the only conversion.

#include <istream>
#include <string>

namespace qv {

/// Empties `line` and reads the next line into it. At the end of the file the bytes read so far
/// form the line and the stream's end-of-file state is set (with nothing read, fail as well).
void read_list_line(std::istream& in, std::string& line);

} // namespace qv

#include "xmlutil/xml_util.h"

#include <ostream>

namespace qv {

bool write_done_marker(OutputFile& error_report) {
    const std::string name = xml_util_done_name;
    OutputFile marker;
    if (!marker.open(name)) {
        error_report << "*** Cannot open file:\n      " << name << std::endl;
        return false;
    }
    marker << "Done" << std::endl;
    // `close` also fails when any write since the open failed, so a marker the disk did not take
    // is reported like one that cannot be closed.
    if (!marker.close()) {
        error_report << "*** Cannot close file:\n      " << name << std::endl;
        return false;
    }
    return true;
}

} // namespace qv

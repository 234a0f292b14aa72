/*
 * Opens a design report for reading and turns a failed open into error 800.
 */
#include "reader/report_open.h"

#include "diagnostics/report_folders.h"
#include "diagnostics/reporter.h"
#include "xml/xml_input_stream.h"

namespace qv {

void open_report_or_fail(XmlInputStream& stream, const std::string& path) {
    if (open_xml_input(stream, path))
        return;
    const int error = stream.open_error();
    // The limit line is passed only when the open error is the descriptor limit.
    report_err_warn_because(800, is_descriptor_limit(error) ? descriptor_limit_line(error) : "",
                            path);
}

} // namespace qv

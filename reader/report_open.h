#pragma once
/// \file
/// The open of a design report that both passes make, and its error 800.

#include <string>

namespace qv {

class XmlInputStream;

/// Opens the report at `path` on `stream`; one that cannot be opened is error 800 naming the path
/// (fatal), followed by the limit line when no more files could be opened
/// ("The limit of open files (N) was reached.").
void open_report_or_fail(XmlInputStream& stream, const std::string& path);

} // namespace qv

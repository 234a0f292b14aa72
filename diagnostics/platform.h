#pragma once
/// \file
/// File-system points of the platform: joining paths with "/" and the check that an input path can
/// be opened for reading (a folder or any other non-regular file counts as cannot-open).

#include <string>

namespace qv {

/// a + "/" + b; when a is empty, b alone; when a already ends in "/", no second "/" is added.
std::string join_path(const std::string& a, const std::string& b);

/// True when the path names a regular file (after following links) that this process can read.
bool is_readable_file(const std::string& path);

} // namespace qv

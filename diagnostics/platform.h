#pragma once
/// \file
/// File-system points of the platform: joining paths with "/", the check that an input path can
/// be opened for reading (a folder or any other non-regular file counts as cannot-open), and the
/// run's lock on a folder.

#include <string>

namespace qv {

/// a + "/" + b; when a is empty, b alone; when a already ends in "/", no second "/" is added.
std::string join_path(const std::string& a, const std::string& b);

/// True when the path names a regular file (after following links) that this process can read.
bool is_readable_file(const std::string& path);

enum class FolderLock {
    held,        ///< the lock is this process's until it ends
    in_use,      ///< another process holds it
    not_possible ///< the folder cannot be opened, or its file system takes no locks
};

/// Takes an exclusive lock on a folder this process holds open (`folder` is its descriptor; the
/// lock is on the folder itself, not on a file in it), without waiting. The lock lasts while the
/// descriptor stays open, at most until the process ends, when the system releases it, also after
/// a crash or a kill: nothing is left behind. Two descriptors of the same folder, each opened on
/// its own, lock each other out, also in one process.
FolderLock lock_open_folder(int folder);

} // namespace qv

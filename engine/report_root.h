#pragma once
/// \file
/// The report root as the run's own: one engine at a time, and no folder of the report tree that
/// sends the pages elsewhere.
///
/// - `claim_report_root`, once the project file has given the root and before anything is written
///   into it: takes the run's lock on the root folder (held until the process ends; nothing is left
///   in the root), and checks "Details", "Details/html" and "Details/QuorvaneExtras".
/// - `check_file_folders`, before a file's first page: checks "Details/File_<n>" and its four kind
///   folders.
///
/// A root that another run holds ends this run at once, before it writes anything: on the error
/// stream "Report root is in use by another run:\n" and the root. A folder that is a symbolic link
/// ends it the same way: "Report folder is a symbolic link:\n" and the folder's path. Each counts
/// one error and takes the fatal exit. A root that cannot be opened or locked at all (missing, or
/// on a file system without locks) is left to the outputs' own open failures, as before.

namespace qv {

struct FmpFile;

void claim_report_root();
void check_file_folders(const FmpFile& file);

} // namespace qv

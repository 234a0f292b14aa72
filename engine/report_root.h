#pragma once
/// \file
/// The report root as the run's own: one engine at a time, and no folder of the report tree that
/// sends the pages elsewhere.
///
/// - `claim_report_root`, once the project file has given the root and before anything is written
///   into it: holds the root folder (diagnostics/report_folders.h) and takes the run's lock on it
///   (held until the process ends; nothing is left in the root), then holds "Details",
///   "Details/html" and "Details/QuorvaneExtras".
/// - `check_file_folders`, before a file's first page: holds "Details/File_<n>" and its four kind
///   folders.
/// - `confirm_report_folders`, once every output is written: each held folder is still where it
///   was held.
///
/// Every output is then opened relative to its held folder, so a folder swapped for a link while
/// the run goes on cannot send it elsewhere.
///
/// A root that another run holds ends this run at once, before it writes anything: on the error
/// stream "Report root is in use by another run:\n" and the root. A folder that is a symbolic link
/// (the root included) ends it the same way: "Report folder is a symbolic link:\n" and the
/// folder's path; so does a held folder found swapped later ("... was replaced during the run:").
/// Each counts one error and takes the fatal exit. A root that cannot be opened or locked at all
/// (missing, or on a file system without locks) is left to the outputs' own open failures, as is
/// a missing folder of the tree.

namespace qv {

struct FmpFile;

void claim_report_root();
void check_file_folders(const FmpFile& file);
void confirm_report_folders();

/// Called right after `check_file_folders`, before the file's first page; null in the program.
/// Tests set it to change the tree at that moment.
extern void (*after_file_folders_checked)(const FmpFile& file);

} // namespace qv

#pragma once
/// \file
/// The report root as the run's own: one engine at a time, and no folder of the report tree that
/// sends the pages elsewhere.
///
/// - `claim_report_root`, once the project file has given the root and before anything is written
///   into it: adds the report tree (model/report_tree.h), opens the root by its path as written
///   (links on the way to it, its last name included, are the user's and are followed once, here)
///   and takes the run's lock on it (held until the process ends; nothing is left in the root),
///   then opens "Details", "Details/html" and "Details/QuorvaneExtras".
/// - `check_file_folders`, before a file's first page: adds and opens "Details/File_<n>" and its
///   four kind folders. They are closed again when the next file's folders are opened, and opened
///   again, as the same folders, when the file's pages are written.
/// - `close_file_folders`, once the project file is read: the reading passes that follow need
///   no folder of a file.
/// - `confirm_report_folders`, once every output is written and before the run says so: each
///   folder is still where it was opened, root first.
///
/// Every output is opened relative to its folder, and every folder below the root relative to its
/// parent without following a link, so a folder swapped for a link while the run goes on cannot
/// send an output elsewhere.
///
/// The program that starts the engine may hold the root's lock itself and hand it over: the
/// environment variable `root_lock_variable` (diagnostics/handed_descriptor.h, QUORVANE_ROOT_FD)
/// names a descriptor it leaves open for the engine. That descriptor must be the folder that the
/// project file's root leads to (the same device and inode); the lock is then taken through it,
/// which the starter's lock lets through, so no other run can take the root in between. Anything
/// else handed over (another folder, a number that is no open folder, a root that cannot be opened)
/// ends the run before anything is written, on the error stream "Report root is not the folder
/// handed over to the run:\n" and the root.
///
/// A root that another run holds ends this run at once, before it writes anything: on the error
/// stream "Report root is in use by another run:\n" and the root. A folder below the root that is
/// a symbolic link ends it the same way: "Report folder is a symbolic link:\n" and the folder's
/// path; so does a folder found swapped later, the root included ("... was replaced during the
/// run:" when its name leads to another folder or to none), and a folder that is still there but
/// can no longer be opened ("Can't open report folder:\n"). Each counts one error and takes the
/// fatal exit. A root that cannot be opened or locked at all (missing, or on a file system without
/// locks) is left to the outputs' own open failures when none was handed over, as is a missing
/// folder of the tree.

namespace qv {

struct FmpFile;

void claim_report_root();
void check_file_folders(const FmpFile& file);
void close_file_folders();
void confirm_report_folders();

/// Called right after `check_file_folders`, before the file's first page; null in the program.
/// Tests set it to change the tree at that moment.
extern void (*after_file_folders_checked)(const FmpFile& file);

} // namespace qv

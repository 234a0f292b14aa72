#pragma once
/// \file
/// The folders of the report tree, opened relative to each other without following a link, so
/// that no output goes through a symbolic link on its way, also one made while the run goes on.
///
/// The tree's folders are added once, each under its parent (model/report_tree.h spells them);
/// adding opens nothing. The root is the only folder ever opened by its path: it is the user's, so
/// it may be named through symbolic links, its last name included, and its path may be written
/// with trailing "/", "//" or "/./"; it is resolved once, when it is first opened. Every other
/// folder is opened relative to its parent's descriptor, never following a link, and only while
/// its parent is open: a folder whose parent is not open is not opened either.
///
/// The first open of a folder records its identity (device and inode). A folder opened again must
/// be that same folder, and `first_replaced_report_folder` checks, root first and each parent
/// before its children, that each folder's name still leads to it.
///
/// Few folders are open at a time, whatever the size of the project. A folder added to stay
/// (`FolderStay::whole_run`) stays open from its first open; the others (a file's folder and its
/// kind folders, `FolderStay::while_used`) are opened when an output needs them and closed when a
/// folder of another group is opened (a group: a `while_used` folder whose parent stays, with
/// every folder below it).
///
/// Outputs are opened by their name relative to their folder's descriptor (`output_place`). Once a
/// root is added, an output whose folder cannot be opened, or that names no folder, fails to open;
/// before that, outputs are opened by their path, as in the XML utility.
///
/// Everything here runs on the thread that writes the outputs. `reset_program_state` closes every
/// folder and forgets the tree.

#include <cstddef>
#include <string>
#include <string_view>

namespace qv {

/// A folder added to the report tree.
using ReportFolder = int;
inline constexpr ReportFolder no_report_folder = -1;

enum class FolderStay {
    whole_run, ///< open from its first open to the end of the run
    while_used ///< closed when a folder of another group is opened
};

/// Starts a new tree with its root, `path` as written (shown so in messages). Folders added before
/// are closed and forgotten.
ReportFolder add_report_root(const std::string& path);

/// Adds the folder `name` within `parent`; its path is the parent's path joined with `name`.
ReportFolder add_report_folder(ReportFolder parent, std::string_view name, FolderStay stay);

/// The folder's path as shown in messages.
const std::string& report_folder_path(ReportFolder folder);

/// What the first open of a folder found.
enum class FolderOpen {
    opened,        ///< open; outputs in it go through its descriptor
    symbolic_link, ///< the folder's name is a symbolic link: nothing was opened
    not_opened     ///< missing, not a folder, not readable, or its parent is not open
};

/// Opens the folder unless it is open (see above), opening its closed parents first. A folder
/// whose first open failed is not tried again. A folder opened before that does not open as that
/// same folder again ends the run at once: "Report folder is a symbolic link:" or "Report folder
/// was replaced during the run:" when its name now leads elsewhere (`end_run_for_report_folder`),
/// "Can't open report folder:" and its path when it is still there but cannot be opened. When
/// descriptors run out, the run ends at once too: "Can't open report folder:", the path and the
/// limit line.
FolderOpen open_report_folder(ReportFolder folder);

/// The folder's descriptor while it is open; -1 otherwise.
int report_folder_descriptor(ReportFolder folder);

/// Closes every open `while_used` folder (until an output needs it again).
void close_while_used_report_folders();

/// Where an output lies: its whole path, named in messages, and the folder of the report tree it
/// is opened in by its own name, the part of the path after the last "/".
struct OutputPath {
    OutputPath() = default;
    /// An output in `folder`; `no_report_folder` for one opened by its path.
    OutputPath(ReportFolder folder, std::string path);

    const char* name() const { return path.c_str() + name_at; }

    ReportFolder folder = no_report_folder;
    std::string path;
    std::size_t name_at = 0;
};

/// An output named `name` in `folder`: its path is the folder's path joined with `name`.
OutputPath output_in(ReportFolder folder, std::string_view name);

/// The place an output opens at: a folder descriptor and the output's name in it. `folder` is -1
/// when the output must not be opened (see above), and AT_FDCWD with the whole path while no root
/// is added. An output whose folder is found a symbolic link, or replaced, ends the run here.
struct OutputPlace {
    int folder;
    const char* name;
};
OutputPlace output_place(const OutputPath& output);

/// What stands at an output's name, as its folder listed it.
enum class FolderEntry {
    none,         ///< nothing
    regular_file, ///< a regular file
    other,        ///< anything else: a symbolic link, a folder, a FIFO, a device
    unknown       ///< not known: no folder of the tree, or one whose listing gives no types
};

/// What stood at the output's name in its folder (open) when the folder was first asked since it
/// was opened: the folder is read once, so a rerun learns what each output replaces without a
/// look of its own. The answer is as old as that reading: the folder may have changed since, also
/// by this run's own outputs, so a caller checks what it meets.
FolderEntry listed_entry(const OutputPath& output);

enum class FolderChange {
    none,
    symbolic_link, ///< its name is now a symbolic link
    replaced       ///< its name is gone or names another folder
};
struct ReplacedFolder {
    FolderChange change = FolderChange::none;
    std::string path;
};

/// The first folder ever opened whose name no longer leads to it, root first and each parent
/// before its children; `change` is `none` when every one is still where it was. The root is
/// looked up by its resolved path, so a link on the way to it that the run was given may change.
ReplacedFolder first_replaced_report_folder();

/// Ends the run for a folder of the report tree that is a symbolic link or is no longer the folder
/// that was opened: on the error stream "Report folder is a symbolic link:" or "Report folder was
/// replaced during the run:", a line end, the folder's path and a line end; one error, then the
/// fatal exit.
[[noreturn]] void end_run_for_report_folder(const ReplacedFolder& folder);

/// `end_run_for_report_folder` for the first replaced folder, if there is one.
void end_run_if_a_report_folder_was_replaced();

/// True when `error` (an errno value) says that no more files can be opened.
bool is_descriptor_limit(int error);

/// The line that says so: "The limit of open files (N) was reached.", N being this process's
/// limit, or "The system's limit of open files was reached." for ENFILE.
std::string descriptor_limit_line(int error);

} // namespace qv

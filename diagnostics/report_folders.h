#pragma once
/// \file
/// The folders of the report tree, held open for the run, so that no output goes through a
/// symbolic link on its way, also one made while the run goes on.
///
/// `hold_report_folder` opens a folder once, without following a link, and keeps its descriptor:
/// relative to its parent's descriptor when the parent is held (so nothing above it can be swapped
/// either), else by its path (the report root). From the first hold on, `OutputFile` opens every
/// output relative to the held descriptor of its folder (the output's path up to its last "/"); an
/// output whose folder is not held, or could not be held, fails to open. Before the first hold,
/// outputs are opened by their path, as in the XML utility.
///
/// A held folder keeps its descriptor even when its name is later removed, moved or made a link:
/// `first_replaced_report_folder` tells whether that happened, root first.
///
/// Folders are held and outputs opened on the thread that writes the outputs. Trailing "/" of a
/// folder's path are not part of it. `reset_program_state` closes every held folder.

#include <string>
#include <string_view>

namespace qv {

enum class FolderHold {
    held,          ///< opened; outputs in it go through its descriptor
    symbolic_link, ///< the folder's name is a symbolic link: nothing was opened
    not_opened     ///< missing, not a folder or not readable: outputs in it fail to open
};

/// Opens `folder` (see above) and records the outcome under its path.
FolderHold hold_report_folder(const std::string& folder);

/// The held descriptor of `folder`; -1 when it is not held.
int report_folder_descriptor(const std::string& folder);

/// The place an output at `path` opens at: a folder descriptor and the output's name in it.
/// `folder` is -1 when the output must not be opened (its folder is not held), and AT_FDCWD with
/// the whole path while no folder is held.
struct OutputPlace {
    int folder;
    const char* name;
};
OutputPlace output_place(const std::string& path);

enum class FolderChange {
    none,
    symbolic_link, ///< its name is now a symbolic link
    replaced       ///< its name is gone or names another folder
};
struct ReplacedFolder {
    FolderChange change = FolderChange::none;
    std::string path;
};

/// The first held folder whose name no longer leads to it, root first; `change` is `none` when
/// every held folder is still where it was.
ReplacedFolder first_replaced_report_folder();

/// Ends the run for a folder of the report tree that is a symbolic link or is no longer the folder
/// that was held: on the error stream "Report folder is a symbolic link:" or "Report folder was
/// replaced during the run:", a line end, the folder's path and a line end; one error, then the
/// fatal exit.
[[noreturn]] void end_run_for_report_folder(const ReplacedFolder& folder);

/// `end_run_for_report_folder` for the first replaced folder, if there is one.
void end_run_if_a_report_folder_was_replaced();

} // namespace qv

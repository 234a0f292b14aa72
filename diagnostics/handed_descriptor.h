#pragma once
/// \file
/// Descriptors that the program which starts a run hands over, each named by an environment
/// variable that holds its number: the project file it wrote, the report root it locked. A
/// descriptor handed over is what the run must use, so a variable that is set counts whatever it
/// holds: a value that is no descriptor number is a handover that failed, never "none".

namespace qv {

/// The project file the starter wrote: a descriptor open for reading (project/project_reader.h).
inline constexpr const char* project_file_variable = "QUORVANE_PROJECT_FD";
/// The report root the starter locked: a descriptor of the folder (engine/report_root.h).
inline constexpr const char* root_lock_variable = "QUORVANE_ROOT_FD";

struct HandedDescriptor {
    bool handed = false; ///< the variable is set
    int descriptor = -1; ///< its number; -1 when the value is no descriptor number
};

/// What the environment variable `variable` hands over. Only the number is read: whether it is
/// open, and what it is, is for the caller to check.
HandedDescriptor handed_descriptor(const char* variable);

} // namespace qv

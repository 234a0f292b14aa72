#pragma once
/// \file
/// The program's own folder becomes the current folder, so that files next to the program are found
/// whatever folder it was started from. The folder is that of argv[0] when argv[0] holds a "/",
/// else that of the running executable (/proc/self/exe). When the folder cannot be made current, a
/// line naming it goes to the error stream, `error_count` grows by 1 and the run ends (fatal exit).
/// When no folder can be found at all, the current folder stays as it is.

#include <string>

namespace qv {

/// The folder part of a program path that holds a "/": everything before the last "/", or "/"
/// when that is the first character. Empty when the path holds no "/".
std::string program_folder_of(const std::string& program_path);

/// Makes the program's folder current (see above). argv0 may be null.
void set_program_dir(const char* argv0);

} // namespace qv

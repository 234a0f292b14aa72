#pragma once
/// \file
/// Runs one of the programs as a separate process, the way a user or the front end would: standard
/// input from /dev/null, standard output and the error stream captured apart, the exit status kept.

#include <string>
#include <vector>

namespace qv::test {

struct ProgramRun {
    int exit_status = -1; ///< the exit status, or 128 + signal number when a signal ended it
    std::string out;      ///< everything written on standard output
    std::string err;      ///< everything written on the error stream
};

/// Starts `program` (its path as argv[0]) with `args` in the folder `work_folder` and waits for it.
ProgramRun run_program(const std::string& program, const std::string& work_folder,
                       const std::vector<std::string>& args = {});

} // namespace qv::test

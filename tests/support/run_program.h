#pragma once
/// \file
/// Runs one of the programs as a separate process, the way a user or the front end would: standard
/// input from /dev/null (or a file a test names), standard output and the error stream captured
/// apart, the exit status kept.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace qv::test {

/// True in the sanitizer build, whose checks open descriptors of their own (the undefined-behaviour
/// checker tests whether memory can be read through a pipe): a program that has reached its limit
/// of open files has none left for them, and the checker reports a fault of its own. Runs at that
/// limit are tested in the plain build.
inline constexpr bool sanitizers_need_descriptors =
#if defined(__SANITIZE_ADDRESS__)
    true;
#else
    false;
#endif

struct ProgramRun {
    int exit_status = -1; ///< the exit status, or 128 + signal number when a signal ended it
    std::string out;      ///< everything written on standard output
    std::string err;      ///< everything written on the error stream
};

/// Where one of the two output streams of the program goes.
enum class StreamUse {
    capture, ///< into `ProgramRun::out` or `err`
    full,    ///< to /dev/full: every write-out fails, as on a full disk
    closed,  ///< the stream is not open at all
};

/// Starts `program` (its path as argv[0]) with `args` in the folder `work_folder` and waits for it.
ProgramRun run_program(const std::string& program, const std::string& work_folder,
                       const std::vector<std::string>& args = {},
                       StreamUse out_use = StreamUse::capture,
                       StreamUse err_use = StreamUse::capture);

/// What is set in the child alone, before the program starts.
struct ChildSettings {
    std::uint64_t address_space_limit = 0; ///< RLIMIT_AS in bytes; 0 leaves it as inherited
    std::vector<std::pair<std::string, std::string>> environment; ///< variables to set
    std::uint64_t descriptor_limit = 0; ///< RLIMIT_NOFILE, soft and hard; 0 leaves it as inherited
    /// RLIMIT_NOFILE's hard limit when it is to be above `descriptor_limit` (then the soft one)
    std::uint64_t descriptor_hard_limit = 0;
    /// Run as root, the program still meets the rights of files and folders (it is started without
    /// the capabilities that override them), as any other user does.
    bool rights_apply = false;
    /// Descriptors of the test that the program gets as they are, beside 0, 1 and 2: every other
    /// descriptor the test process holds (also what its own starter left open) is closed for it.
    std::vector<int> handed_descriptors;
    /// The file the program reads on standard input; empty: /dev/null.
    std::string standard_input;
};

/// `run_program` without arguments, both streams captured, with `settings` made in the child.
ProgramRun run_program(const std::string& program, const std::string& work_folder,
                       const ChildSettings& settings);

} // namespace qv::test

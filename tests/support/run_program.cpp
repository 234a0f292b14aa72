#include "tests/support/run_program.h"

#include "tests/support/temp_folder.h"

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <linux/capability.h>
#include <linux/close_range.h>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qv::test {

namespace {

// In the child: puts the capture file, /dev/full or nothing on `target`.
void place_stream(StreamUse use, int capture_fd, int target) {
    if (use == StreamUse::capture) {
        dup2(capture_fd, target);
    } else if (use == StreamUse::full) {
        const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
        if (full < 0)
            _exit(127);
        dup2(full, target);
    } else {
        close(target);
    }
}

// Closes every descriptor above the standard three but those handed over, whatever the test process
// holds: the program starts with what a shell would give it.
void keep_handed_descriptors(const std::vector<int>& handed) {
    if (::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) != 0)
        _exit(127);
    for (const int descriptor : handed) {
        if (::fcntl(descriptor, F_SETFD, 0) != 0)
            _exit(127);
    }
}

void apply_settings(const ChildSettings& settings) {
    keep_handed_descriptors(settings.handed_descriptors);
    for (const auto& [name, value] : settings.environment) {
        if (setenv(name.c_str(), value.c_str(), 1) != 0)
            _exit(127);
    }
    if (settings.descriptor_limit != 0) {
        const rlimit limit{settings.descriptor_limit,
                           std::max(settings.descriptor_limit, settings.descriptor_hard_limit)};
        if (setrlimit(RLIMIT_NOFILE, &limit) != 0)
            _exit(127);
    }
    // Dropped from the bounding set, the two capabilities are not given back when root starts the
    // program.
    if (settings.rights_apply && geteuid() == 0) {
        for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) {
            if (prctl(PR_CAPBSET_DROP, capability, 0, 0, 0) != 0)
                _exit(127);
        }
    }
    // Last, as the limit counts this test process's own address space until the program starts.
    if (settings.address_space_limit != 0) {
        const rlimit limit{settings.address_space_limit, settings.address_space_limit};
        if (setrlimit(RLIMIT_AS, &limit) != 0)
            _exit(127);
    }
}

ProgramRun run_child(const std::string& program, const std::string& work_folder,
                     const std::vector<std::string>& args, StreamUse out_use, StreamUse err_use,
                     const ChildSettings& settings) {
    // The two streams go to files rather than pipes, so a program that writes a lot on one stream
    // while we wait on the other cannot block.
    TempFolder capture;
    const std::string out_path = capture / "stdout";
    const std::string err_path = capture / "stderr";

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const std::string input_path =
        settings.standard_input.empty() ? "/dev/null" : settings.standard_input;

    pid_t pid = fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid == 0) {
        // Close-on-exec: the program gets the copies on 0, 1 and 2 and no descriptor more than
        // the test holds open for it, so that a limit of open files means the same as in a shell.
        int in = open(input_path.c_str(), O_RDONLY | O_CLOEXEC);
        int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (in < 0 || out < 0 || err < 0 || chdir(work_folder.c_str()) != 0)
            _exit(127);
        dup2(in, 0);
        place_stream(out_use, out, 1);
        place_stream(err_use, err, 2);
        apply_settings(settings);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
    }
    ProgramRun run;
    run.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = read_file(out_path);
    run.err = read_file(err_path);
    return run;
}

} // namespace

ProgramRun run_program(const std::string& program, const std::string& work_folder,
                       const std::vector<std::string>& args, StreamUse out_use, StreamUse err_use) {
    return run_child(program, work_folder, args, out_use, err_use, {});
}

ProgramRun run_program(const std::string& program, const std::string& work_folder,
                       const ChildSettings& settings) {
    return run_child(program, work_folder, {}, StreamUse::capture, StreamUse::capture, settings);
}

} // namespace qv::test

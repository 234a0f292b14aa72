/*
 * Implements the project test fixture. Each test runs in a temporary folder made current in SetUp
 * and left again in TearDown, with program state reset on both sides. Inside a death-test child,
 * redirect_for_child points the standard streams at files in that folder and registers an exit
 * handler that writes the error count, so the parent can read all three after the child ends.
 */
#include "tests/project/project_fixture.h"

#include "diagnostics/program_state.h"
#include "diagnostics/reporter.h"
#include "model/file_actions.h"
#include "project/project_reader.h"
#include "settings/categories.h"
#include "settings/project_settings.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <iostream>
#include <unistd.h>

namespace qv::test {

namespace {

// Set in the child just before the exit handler that reads it is registered.
std::string count_path; // where the child's exit handler writes the error count

void write_error_count() {
    if (std::FILE* f = std::fopen(count_path.c_str(), "w")) {
        std::fprintf(f, "%d", error_count);
        std::fclose(f);
    }
}

// Opens path and moves it onto fd with dup2; if the open fails, fd keeps its old target.
void redirect(int fd, const std::string& path, int flags) {
    int file = ::open(path.c_str(), flags, 0644);
    if (file >= 0) {
        ::dup2(file, fd);
        ::close(file);
    }
}

} // namespace

void reset_project_state() {
    reset_program_state();
}

void ProjectFolderTest::SetUp() {
    // getcwd with a null buffer and size 0 allocates the buffer, which is freed below; "/" is used
    // if the call fails.
    char* cwd = ::getcwd(nullptr, 0);
    saved_cwd_ = cwd != nullptr ? cwd : "/";
    std::free(cwd);
    ASSERT_EQ(::chdir(folder_.path().c_str()), 0);
    reset_project_state();
}

void ProjectFolderTest::TearDown() {
    reset_project_state();
    // The folder is left only after the reset, so a failed chdir still leaves clean state.
    ASSERT_EQ(::chdir(saved_cwd_.c_str()), 0);
}

void ProjectFolderTest::write_project(const std::string& bytes) const {
    folder_.write("Quorvane_dat.tab", bytes);
}

void ProjectFolderTest::redirect_for_child() const {
    // Flushing first keeps output buffered before the redirection out of the child's files.
    std::cout.flush();
    std::cerr.flush();
    redirect(STDIN_FILENO, "/dev/null", O_RDONLY);
    redirect(STDOUT_FILENO, folder_ / "child.out", O_WRONLY | O_CREAT | O_TRUNC);
    redirect(STDERR_FILENO, folder_ / "child.err", O_WRONLY | O_CREAT | O_TRUNC);
    count_path = folder_ / "child.count";
    std::atexit(write_error_count);
}

} // namespace qv::test

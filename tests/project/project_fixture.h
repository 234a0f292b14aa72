#pragma once
// A temporary current folder holding a project file, with every program-wide value the project
// reader touches put back to its start before and after each test. Fatal runs are checked in a
// forked child whose standard output, error stream and final error count land in files.

#include "tests/support/console_texts.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <string>

namespace qv::test {

class ProjectFolderTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    /// Writes "Quorvane_dat.tab" with the given bytes.
    void write_project(const std::string& bytes) const;

    /// In a child process: sends standard output and the error stream to files, arranges for
    /// the error count to be written at exit, then runs `body`, which must end the process.
    template <class Body> void run_captured(Body&& body) const {
        redirect_for_child();
        body();
    }

    /// What the child left: standard output, error stream, error count at exit ("" when none).
    std::string child_out() const { return folder_.read("child.out"); }
    std::string child_err() const { return folder_.read("child.err"); }
    std::string child_error_count() const { return folder_.read("child.count"); }

    TempFolder folder_;

  private:
    void redirect_for_child() const;
    std::string saved_cwd_;
};

/// Puts back every value the project reader and the model hold.
void reset_project_state();

} // namespace qv::test

#pragma once
// Captures what the code under test writes to std::cout and std::cerr by swapping their buffers.

#include "tests/support/console_texts.h"

#include <iostream>
#include <sstream>
#include <string>

namespace qv::test {

class ConsoleCapture {
  public:
    ConsoleCapture()
        : old_out_(std::cout.rdbuf(out_.rdbuf())), old_err_(std::cerr.rdbuf(err_.rdbuf())) {}
    ~ConsoleCapture() {
        std::cout.rdbuf(old_out_);
        std::cerr.rdbuf(old_err_);
    }
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    std::string out() const { return out_.str(); }
    std::string err() const { return err_.str(); }

  private:
    std::ostringstream out_;
    std::ostringstream err_;
    std::streambuf* old_out_;
    std::streambuf* old_err_;
};

} // namespace qv::test

namespace qv::test {

/// For the child of a death test: once the process ends, the error stream shows the two counters
/// as "[warnings=W errors=E]", so a test can check what a fatal road counted.
void show_counts_at_exit();

/// The text `show_counts_at_exit` prints for the given counts.
std::string counts_text(int warnings, int errors);

/// For the child of a death test: standard output goes to the error stream (where the death test
/// looks), and what went to the error stream before is dropped from then on when `drop_stderr`.
void route_stdout_to_stderr(bool drop_stderr);

} // namespace qv::test

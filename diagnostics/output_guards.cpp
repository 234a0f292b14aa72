#include "diagnostics/output_guards.h"

#include "diagnostics/reading_task.h"
#include "diagnostics/report_folders.h"
#include "diagnostics/reporter.h"

#include <iostream>

namespace qv {
namespace {

[[noreturn]] void fail(std::ostream& console, const char* words, const std::string& path,
                       int open_error = 0) {
    if (is_descriptor_limit(open_error)) {
        console << words << path << '\n' << descriptor_limit_line(open_error) << std::endl;
    } else {
        // An output that cannot be opened because its folder was swapped is put down to the
        // folder.
        end_run_if_a_report_folder_was_replaced();
        console << words << path << std::endl;
    }
    run_shared([] { ++error_count; });
    fatal_error_exit();
}

// A close succeeds only when every write since the open succeeded too: a stream that went bad
// (a full disk) would otherwise leave a truncated file behind a run that looks complete.
bool close_checked(OutputFile& out) {
    const bool writes_ok = !out.fail();
    const bool closed = out.close();
    return writes_ok && closed;
}

} // namespace

void open_output_or_die(OutputFile& out, const OutputPath& output) {
    if (!out.open(output))
        fail(log_err(), "Can't open file:\n", output.path, out.open_error());
}

void open_output_or_die(OutputFile& out, const std::string& path) {
    open_output_or_die(out, OutputPath(no_report_folder, path));
}

void close_output_or_die(OutputFile& out, const std::string& path) {
    if (!close_checked(out))
        fail(log_err(), "Can't close file:\n", path);
    out.clear();
}

void open_output_file(OutputFile& out, const OutputPath& output) {
    if (!out.open(output))
        fail(log_out(), "Can't open file: ", output.path, out.open_error());
}

void open_output_file(OutputFile& out, const std::string& name) {
    open_output_file(out, OutputPath(no_report_folder, name));
}

void close_output_file(OutputFile& out, const std::string& name) {
    if (!close_checked(out))
        fail(log_out(), "Can't close file: ", name);
}

} // namespace qv

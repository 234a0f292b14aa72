// libFuzzer target over the project-file reader: each input is the text of "Quorvane_dat.tab",
// read from memory through every section, then the report names after "--XMLINPUT--" are taken as
// pass 1 takes them. The expected failures (corrupted file, error 703) end through the fatal-exit
// hook, which turns them into a normal end of the input; crashes, sanitizer reports, leaks and
// hangs remain findings.

#include "diagnostics/program_state.h"
#include "project/project_reader.h"
#include "tools/fuzz/fuzz_support.h"

#include <cstddef>
#include <cstdint>
#include <iostream>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qv::fuzz::prepare_target();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream text(std::string(reinterpret_cast<const char*>(data), size));
    try {
        qv::read_project_text(text);
        std::string name;
        for (int names = 0; names < 100000 && qv::next_xml_input_name(name); ++names) {
        }
    } catch (const qv::fuzz::FatalEnd&) {
    }
    qv::reset_program_state();
    return 0;
}

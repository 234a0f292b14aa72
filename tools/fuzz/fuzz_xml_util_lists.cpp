// libFuzzer target over the XML utility's list reading: the input's first line (through its LF)
// becomes the path file "Quorvane xml_files_path", the rest the directory list "Quorvane
// xml_directory_list"; the utility then runs in a work folder in memory-backed storage (/dev/shm
// when there is one) that holds a few fixed design reports: accepted ones, a duplicate, a corrupted
// one, one with a blank FileMaker name, the excluded whole-set report and one in a subfolder.
// Crashes, sanitizer reports, leaks and hangs are findings.

#include "tests/support/utf16_fixture.h"
#include "tools/fuzz/fuzz_support.h"
#include "xmlutil/xml_util.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string program_path; // in the work folder, so the utility makes that folder current

bool write_file(const std::string& path, const char* data, std::size_t size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        return false;
    const bool written = std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && written;
}

void write_report(const std::string& folder, const std::string& name, const std::string& text) {
    if (!qv::test::write_utf16_file(folder + "/" + name, text))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const std::string folder = qv::fuzz::make_work_folder("qv-fuzz-lists");
    program_path = folder + "/quorvane_xml_util";
    write_report(folder, "a.xml", "<FMPReport><File><Name>Orders</Name></File></FMPReport>");
    write_report(folder, "b.xml", "<File><Name>ORDERS</Name></File>");
    write_report(folder, "c.xml", "<File><Name>A&amp;B &#233;</Name></File>");
    write_report(folder, "d.xml", "<File><Other>no name</Other></File>");
    write_report(folder, "e.xml", "<File><Name>  </Name></File>");
    write_report(folder, "Database Report.xml", "<File><Name>Whole set</Name></File>");
    if (::mkdir((folder + "/sub").c_str(), 0700) != 0)
        std::abort();
    write_report(folder, "sub/f.xml", "<File><Name>Parts</Name></File>");
    qv::fuzz::prepare_target();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* bytes = reinterpret_cast<const char*>(data);
    std::size_t first_line = 0;
    while (first_line < size && bytes[first_line] != '\n')
        ++first_line;
    if (first_line < size)
        ++first_line;
    const std::string folder = program_path.substr(0, program_path.rfind('/'));
    if (!write_file(folder + "/" + qv::xml_files_path_name, bytes, first_line) ||
        !write_file(folder + "/" + qv::xml_directory_list_name, bytes + first_line,
                    size - first_line))
        return 0;
    std::string program = program_path;
    char* argv[] = {program.data(), nullptr};
    try {
        (void)qv::xml_util_main(1, argv, 0);
    } catch (const qv::fuzz::FatalEnd&) {
    }
    return 0;
}

#include "diagnostics/reporter.h"

#include "diagnostics/message_catalogue.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <unistd.h>

namespace qv {

int warning_count = 0;
int error_count = 0;

void report_err_warn(int code, const std::string& a, const std::string& b, const std::string& c) {
    // The heading comes first for every code, also one without a message.
    std::cerr << (code < 400 ? "\n*** Warning " : "\n*** Error ") << code << ": ";

    const CatalogueMessage* message = find_catalogue_message(code);
    if (message == nullptr) {
        std::cerr << std::endl;
        ++error_count;
        fatal_error_exit();
    }

    std::cerr << message_text(*message, a, b, c) << std::endl;
    if (code < 400) {
        ++warning_count;
    } else {
        ++error_count;
    }
    if (message->fatal)
        fatal_error_exit();
    std::cerr << std::endl;
}

void fatal_error_exit() {
    std::cout << "\n*** A fatal error has occurred." << std::endl;
    std::cout << "    Close the WinSIOUX Text Window to Exit.\n"
              << "    (Please save the screen for analysis by Quorvane Tech Support.)" << std::endl;
    // Wait for the user only when someone can answer; a scripted run must not block here.
    if (isatty(STDIN_FILENO) == 1)
        std::cin.get();
    std::cerr.flush();
    std::exit(1);
}

} // namespace qv

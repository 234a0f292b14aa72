#include "diagnostics/reporter.h"

#include "diagnostics/message_catalogue.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <unistd.h>

namespace qv {

int warning_count = 0;
int error_count = 0;

namespace {
FatalExitHook fatal_exit_hook = nullptr;
} // namespace

FatalExitHook set_fatal_exit_hook(FatalExitHook hook) {
    const FatalExitHook previous = fatal_exit_hook;
    fatal_exit_hook = hook;
    return previous;
}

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
    if (fatal_exit_hook != nullptr)
        fatal_exit_hook();
    // Wait for the user only when someone can answer; a scripted run must not block here.
    if (isatty(STDIN_FILENO) == 1)
        std::cin.get();
    std::cerr.flush();
    std::exit(1);
}

} // namespace qv

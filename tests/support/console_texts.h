#pragma once
/// \file
/// Console texts the end-to-end tests look for: the fatal notice that closes standard output after
/// every fatal end, a test for the end of a text, and a pattern that matches a text literally.

#include <string>

namespace qv::test {

/// What the fatal exit writes on standard output.
inline const std::string fatal_notice = "\n*** A fatal error has occurred.\n"
                                        "    Close the WinSIOUX Text Window to Exit.\n"
                                        "    (Please save the screen for analysis by Quorvane "
                                        "Tech Support.)\n";

/// A regular expression (as death tests take it) that matches `text` literally.
inline std::string literal_pattern(const std::string& text) {
    std::string out;
    for (char ch : text) {
        if (std::string("\\^$.|?*+()[]{}").find(ch) != std::string::npos)
            out += '\\';
        out += ch;
    }
    return out;
}

inline bool ends_with(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

} // namespace qv::test

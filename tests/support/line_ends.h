#pragma once
/// \file
/// Every file the programs write ends its lines with CR LF; expected texts are written with "\n"
/// and turned into the written form here.

#include <string>

namespace qv::test {

/// The text with every "\n" written as CR LF.
inline std::string crlf(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

} // namespace qv::test

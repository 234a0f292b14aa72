#pragma once
/// \file
/// Expected texts of output files: the programs write every "\n" as CR LF, so tests write their
/// expected pages with "\n" and compare against `crlf(expected)`.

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

#include "xml/text_to_html.h"

namespace qv {

namespace {

bool is_blank(char ch) {
    unsigned char code = static_cast<unsigned char>(ch);
    return code <= 32 && code != '\n';
}

// True for the characters that go over as they stand: neither blank, line feed nor '&'.
bool is_plain(char ch) {
    return static_cast<unsigned char>(ch) > 32 && ch != '&';
}

} // namespace

bool skip_blanks(const std::string& text, int& position) {
    const int start = position;
    const int length = static_cast<int>(text.size());
    while (position >= 0 && position < length && is_blank(text[position]))
        ++position;
    return position != start;
}

std::string text_to_html(std::string_view text, bool keep_rest) {
    std::string result;
    if (text.empty())
        return result;
    const std::size_t length = text.size();
    result.reserve(length + 8);
    std::size_t i = 0;
    if (text[0] == '\n') {
        result += ' ';
        if (keep_rest) {
            result.append(text, 1, std::string_view::npos);
            return result;
        }
        i = 1;
    }
    // One pass: runs of plain characters are taken whole; blanks, line feeds and "&apos;" are
    // turned as they come (none of their results can take part in an "&apos;").
    while (i < length) {
        std::size_t end = i;
        while (end < length && is_plain(text[end]))
            ++end;
        result.append(text, i, end - i);
        i = end;
        if (i == length)
            break;
        const char c = text[i];
        if (c == '&') {
            if (length - i >= 6 && text.substr(i, 6) == std::string_view("&apos;")) {
                result += '\'';
                i += 6;
            } else {
                result += '&';
                ++i;
            }
        } else if (c == '\n') {
            result += "<br/>";
            ++i;
        } else {
            while (i < length && is_blank(text[i]))
                ++i;
            result += ' ';
        }
    }
    return result;
}

} // namespace qv

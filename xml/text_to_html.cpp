#include "xml/text_to_html.h"

#include "xml/entities.h"

namespace qv {

namespace {

bool is_blank(char ch) {
    unsigned char code = static_cast<unsigned char>(ch);
    return code <= 32 && code != '\n';
}

} // namespace

bool skip_blanks(const std::string& text, int& position) {
    const int start = position;
    const int length = static_cast<int>(text.size());
    while (position >= 0 && position < length && is_blank(text[position]))
        ++position;
    return position != start;
}

std::string text_to_html(const std::string& text, bool keep_rest) {
    if (text.empty())
        return std::string();
    const std::size_t length = text.size();
    std::string result;
    result.reserve(length + 8);
    std::size_t i = 0;
    if (text[0] == '\n') {
        result += ' ';
        if (keep_rest) {
            result.append(text, 1, std::string::npos);
            return result;
        }
        i = 1;
    }
    while (i < length) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            result += "<br/>";
            ++i;
        } else if (c <= 32) {
            while (i < length && is_blank(text[i]))
                ++i;
            result += ' ';
        } else {
            // A run of characters that are neither blank nor a line feed is taken whole.
            std::size_t end = i + 1;
            while (end<length&& static_cast<unsigned char>(text[end])> 32)
                ++end;
            result.append(text, i, end - i);
            i = end;
        }
    }
    if (result.find('&') == std::string::npos)
        return result;
    return unescape_entities(result, 2);
}

} // namespace qv

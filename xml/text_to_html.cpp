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
    std::string result;
    result.reserve(text.size() + 8);
    int i = 0;
    const int length = static_cast<int>(text.size());
    while (i < length) {
        char c = text[i];
        if (c == '\n' && i == 0) {
            result += ' ';
            if (keep_rest)
                return result + text.substr(1);
            ++i;
        } else if (c == '\n') {
            result += "<br/>";
            ++i;
        } else if (skip_blanks(text, i)) {
            result += ' ';
        } else {
            result += c;
            ++i;
        }
    }
    return unescape_entities(result, 2);
}

} // namespace qv

#include "xml/text_to_html.h"

#include "xml/entities.h"

namespace qv {

namespace {

bool is_blank(char ch) {
    unsigned char code = static_cast<unsigned char>(ch);
    return code <= 32 && code != '\n';
}

// True when the text reads as HTML unchanged: no line feed, every blank a single space, and no
// "&apos;" to decode. Most chunks are such.
bool is_html_as_it_stands(std::string_view text) {
    const std::size_t length = text.size();
    for (std::size_t i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c > 32) {
            if (c == '&' && text.compare(i, 6, "&apos;") == 0)
                return false;
        } else if (c != ' ' || (i + 1 < length && static_cast<unsigned char>(text[i + 1]) <= 32)) {
            return false;
        }
    }
    return true;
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
    if (text.empty())
        return std::string();
    // Without a line feed the way of the rest does not matter.
    if (is_html_as_it_stands(text))
        return std::string(text);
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
    return unescape_entities(result, EntitySet::apostrophe);
}

} // namespace qv

#include "xml/entities.h"

#include <cstring>
#include <string_view>

namespace qv {

const EntityRow entity_table[5] = {
    {"&amp;", '&'}, {"&gt;", '>'}, {"&lt;", '<'}, {"&quot;", '"'}, {"&apos;", '\''},
};

namespace {

// The rows a set selects, as [first, last]; a value outside the set's names selects none.
bool selected_rows(EntitySet rows, int& first, int& last) {
    switch (rows) {
    case EntitySet::all:
        first = 0;
        last = 4;
        return true;
    case EntitySet::markup:
        first = 0;
        last = 3;
        return true;
    case EntitySet::apostrophe:
        first = 4;
        last = 4;
        return true;
    }
    return false;
}

bool is_digit(char ch) {
    return ch >= '0' && ch <= '9';
}

// Length of the decimal character reference that the '&' at `p` opens and that escaping keeps
// ("&#", up to five digits, ";", at least three characters after the '&'), or 0.
std::size_t kept_reference_length(const std::string& s, std::size_t p) {
    if (!(p + 3 < s.size() && s[p + 1] == '#'))
        return 0;
    std::size_t q = p + 2;
    int digits = 0;
    while (q < s.size() - 1 && is_digit(s[q])) {
        ++digits;
        if (digits >= 6)
            break;
        ++q;
    }
    return s[q] == ';' ? q - p + 1 : 0;
}

// Writes the selected character at `i` as `entity`, or copies the character reference an '&' there
// opens, which escaping keeps. Returns the position after what was taken.
std::size_t append_escaped(std::string& out, const std::string& text, std::size_t i,
                           std::string_view entity) {
    std::size_t kept = text[i] == '&' ? kept_reference_length(text, i) : 0;
    if (kept > 0) {
        out.append(text, i, kept);
        return i + kept;
    }
    out += entity;
    return i + 1;
}

} // namespace

std::string escape_char(const std::string& text, const std::string& c, const std::string& entity) {
    if (c.size() != 1)
        return text;
    const char wanted = c[0];
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    std::size_t i = 0;
    while (i < text.size()) {
        char ch = text[i];
        if (ch != wanted) {
            out += ch;
            ++i;
            continue;
        }
        i = append_escaped(out, text, i, entity);
    }
    return out;
}

std::string escape_entities(const std::string& text, EntitySet rows) {
    int first = 0;
    int last = -1;
    if (!selected_rows(rows, first, last))
        return text;
    // One pass over the text: the rows never produce each other's characters except '&', whose
    // row comes first, so escaping all selected characters at once gives the row-by-row result.
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    std::size_t i = 0;
    while (i < text.size()) {
        char ch = text[i];
        int row = -1;
        for (int r = first; r <= last; ++r)
            if (entity_table[r].character == ch)
                row = r;
        if (row < 0) {
            out += ch;
            ++i;
            continue;
        }
        i = append_escaped(out, text, i, entity_table[row].text);
    }
    return out;
}

std::string unescape_entities(const std::string& text, EntitySet rows) {
    if (text.find('&') == std::string::npos)
        return text;
    int first = 0;
    int last = -1;
    if (!selected_rows(rows, first, last))
        return text;
    // One left-to-right pass: each entity text is replaced once and the character it gives is
    // never read again, so "&amp;lt;" becomes "&lt;".
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        // The characters up to the next '&' go over as one run.
        const std::size_t amp = text.find('&', i);
        if (amp == std::string::npos) {
            out.append(text, i, std::string::npos);
            break;
        }
        out.append(text, i, amp - i);
        i = amp;
        const char ch = '&';
        int row = -1;
        for (int r = first; r <= last && row < 0; ++r)
            if (text.compare(i, std::strlen(entity_table[r].text), entity_table[r].text) == 0)
                row = r;
        if (row < 0) {
            out += ch;
            ++i;
        } else {
            out += entity_table[row].character;
            i += std::strlen(entity_table[row].text);
        }
    }
    return out;
}

std::string unescape_apos(const std::string& text) {
    return unescape_entities(text, EntitySet::apostrophe);
}

std::string replace_all(const std::string& text, const std::string& what, const std::string& with) {
    if (what.empty())
        return text;
    std::string out;
    out.reserve(text.size());
    std::size_t from = 0;
    for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, from)) {
        out.append(text, from, p - from);
        out += with;
        from = p + what.size();
    }
    out.append(text, from, std::string::npos);
    return out;
}

} // namespace qv

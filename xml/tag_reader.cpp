#include "xml/tag_reader.h"

#include "diagnostics/reporter.h"
#include "xml/wide_char_ref.h"

#include <array>

namespace qv {

namespace {

enum : unsigned char { SPACE = 1 };

// Classes of the ASCII characters; every wide unit is of no class.
constexpr std::array<unsigned char, 128> ascii_classes = [] {
    std::array<unsigned char, 128> table{};
    for (char ch : {'\t', '\n', '\v', '\f', '\r', ' '})
        table[static_cast<unsigned char>(ch)] |= SPACE;
    return table;
}();

bool is_space_unit(std::uint16_t unit) {
    return unit < 0x80 && (ascii_classes[unit] & SPACE) != 0;
}

// Reads one unit, or gives false at the end of the input (also when the end was met before).
bool read_unit(XmlInputStream& stream, std::uint16_t& unit) {
    return !stream.eof() && stream.get(unit);
}

// Appends a wide unit as its reference. A high surrogate takes the low surrogate that follows it,
// and the two give one reference.
void append_wide(XmlInputStream& stream, std::uint16_t unit, std::string& out) {
    std::uint16_t next = 0;
    if (is_high_surrogate(unit) && !stream.eof() && stream.peek(next) && is_low_surrogate(next)) {
        stream.get(next);
        out += wide_pair_ref(unit, next);
        return;
    }
    out += wide_char_ref(unit);
}

void append_unit(XmlInputStream& stream, std::uint16_t unit, std::string& out) {
    if (unit < 0x80)
        out += static_cast<char>(unit);
    else
        append_wide(stream, unit, out);
}

// Takes, in place, the ASCII units other than '<' waiting in the buffer, appending them to `text`;
// the unit that ends the run is left for the unit-by-unit reading.
void take_plain_text(XmlInputStream& stream, std::string& text, bool& has_amp) {
    const auto [bytes, size] = stream.waiting_bytes();
    const unsigned char* const end = bytes + size;
    const unsigned char* p = bytes;
    bool amp = false;
    while (p != end && p[1] == 0 && p[0] < 0x80 && p[0] != '<') {
        amp |= p[0] == '&';
        p += 2;
    }
    if (p == bytes)
        return;
    const std::size_t length = static_cast<std::size_t>(p - bytes) / 2;
    const std::size_t old_size = text.size();
    text.resize(old_size + length);
    char* out = text.data() + old_size;
    for (std::size_t i = 0; i < length; ++i)
        out[i] = static_cast<char>(bytes[2 * i]);
    has_amp = has_amp || amp;
    stream.pass_units(length);
}

// The text loop shared by `read_text` and `read_value`: up to the next '<', left unread.
bool read_text_units(XmlInputStream& stream, std::string& text, bool& has_amp, bool& has_wide) {
    text.clear();
    has_amp = false;
    has_wide = false;
    std::uint16_t unit = 0;
    for (;;) {
        // Plain ASCII text goes in runs straight from the buffer; the unit that ends a run is read
        // below as before.
        take_plain_text(stream, text, has_amp);
        if (!read_unit(stream, unit))
            break;
        if (unit >= 0x80) {
            append_wide(stream, unit, text);
            has_wide = true;
        } else if (unit == '<') {
            stream.unget();
            return true;
        } else {
            if (unit == '&')
                has_amp = true;
            text += static_cast<char>(unit);
        }
    }
    return false;
}

// The common tag, read in place: after its '<', a '/' or any ASCII unit, then ASCII units other
// than '/' and '>' up to a '>' or a "/>" that the buffer holds. True (the tag taken, `kind` and
// `name` set) for such a tag; false, with nothing taken, for any other, which the unit-by-unit
// reading then takes with the same result.
bool read_plain_tag(XmlInputStream& stream, TagKind& kind, std::string& name) {
    const auto [bytes, size] = stream.waiting_bytes();
    if (size == 0)
        return false;
    const unsigned char* const end = bytes + size;
    const unsigned char* start = bytes;
    const bool closing = start[0] == '/' && start[1] == 0;
    if (closing)
        start += 2;
    // After '<' the first unit is part of the name whatever it is, unless it marks a closing tag.
    const unsigned char* p = start;
    if (!closing) {
        if (start[1] != 0 || start[0] >= 0x80)
            return false;
        p += 2;
    }
    while (p != end && p[1] == 0 && p[0] < 0x80 && p[0] != '>' && p[0] != '/')
        p += 2;
    if (p == end || p[1] != 0)
        return false;
    const unsigned char* after = p + 2; // past the '>'
    if (p[0] == '/') {
        if (after == end || after[0] != '>' || after[1] != 0)
            return false;
        kind = EMPTY_TAG;
        after += 2;
    } else if (p[0] == '>') {
        kind = closing ? CLOSE_TAG : OPEN_TAG;
    } else {
        return false;
    }
    const std::size_t length = static_cast<std::size_t>(p - start) / 2;
    name.resize(length);
    for (std::size_t i = 0; i < length; ++i)
        name[i] = static_cast<char>(start[2 * i]);
    stream.pass_units(static_cast<std::size_t>(after - bytes) / 2);
    return true;
}

} // namespace

bool is_space_char(char ch) {
    return is_space_unit(static_cast<unsigned char>(ch));
}

std::string tag_as_written(TagKind kind, const std::string& name) {
    switch (kind) {
    case CLOSE_TAG:
        return "</" + name + ">";
    case EMPTY_TAG:
        return "<" + name + "/>";
    default:
        return "<" + name + ">";
    }
}

bool read_tag(XmlInputStream& stream, TagKind& kind, std::string& name) {
    name.clear();
    kind = NO_TAG;
    std::uint16_t unit = 0;
    do {
        stream.skip_to_unit('<');
        if (!read_unit(stream, unit))
            return false;
    } while (unit != '<');

    if (read_plain_tag(stream, kind, name))
        return true;
    if (!read_unit(stream, unit))
        return false;
    if (unit == '/') {
        kind = CLOSE_TAG;
    } else {
        kind = OPEN_TAG;
        append_unit(stream, unit, name);
    }

    for (;;) {
        stream.take_ascii_while(&name, [](char ch) { return ch != '>' && ch != '/'; });
        if (!read_unit(stream, unit)) {
            kind = NO_TAG;
            return false;
        }
        if (unit >= 0x80) {
            append_wide(stream, unit, name);
        } else if (unit == '>') {
            return true;
        } else if (unit == '/') {
            if (!read_unit(stream, unit)) {
                kind = NO_TAG;
                return false;
            }
            if (unit == '>') {
                kind = EMPTY_TAG;
                return true;
            }
            name += '/';
            append_unit(stream, unit, name);
        } else {
            name += static_cast<char>(unit);
        }
    }
}

bool read_text(XmlInputStream& stream, std::string& text, bool& has_amp, bool& has_wide) {
    return read_text_units(stream, text, has_amp, has_wide);
}

bool read_value(XmlInputStream& stream, const std::string& element, std::string& value,
                bool& has_amp, bool& has_wide) {
    if (!read_text_units(stream, value, has_amp, has_wide))
        return false;
    TagKind kind = NO_TAG;
    std::string name;
    if (!read_tag(stream, kind, name))
        return false;
    if (kind == CLOSE_TAG && name == element)
        return true;
    report_err_warn(806, tag_as_written(kind, name), element, "");
    return false;
}

void split_char(const std::uint16_t& unit, bool& is_ascii, char& ch, std::uint16_t& wide) {
    is_ascii = unit < 0x80;
    ch = is_ascii ? static_cast<char>(unit) : '\0';
    wide = is_ascii ? 0 : unit;
}

bool peek_char(XmlInputStream& stream, bool& is_ascii, char& ch, std::uint16_t& wide) {
    std::uint16_t unit = 0;
    if (stream.eof() || !stream.peek(unit)) {
        is_ascii = true;
        ch = '\0';
        wide = 0;
        return false;
    }
    split_char(unit, is_ascii, ch, wide);
    return true;
}

namespace {

// Takes space units up to the next unit that is not space, appending them to `ws` unless it is
// null.
void take_space(XmlInputStream& stream, std::string* ws) {
    if (stream.eof()) {
        report_err_warn(807, "", "", "");
        return;
    }
    std::uint16_t unit = 0;
    for (;;) {
        stream.take_ascii_while(ws, [](char ch) { return is_space_char(ch); });
        if (!stream.get(unit))
            return;
        if (!is_space_unit(unit)) {
            stream.unget();
            return;
        }
        if (ws != nullptr)
            *ws += static_cast<char>(unit);
    }
}

} // namespace

void read_space(XmlInputStream& stream, std::string& ws) {
    ws.clear();
    take_space(stream, &ws);
}

void skip_space(XmlInputStream& stream) {
    take_space(stream, nullptr);
}

} // namespace qv

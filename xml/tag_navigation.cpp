/*
 * Tag navigation that reads forward through an XmlInputStream without building a tree. Checks on a
 * single tag or character use peek_char and read_tag_view. Searches by name go through
 * next_named_tag, which hands back only tags named like the sought names, and they count nesting
 * in an int depth instead of recursing. Problems go to report_err_warn with a code and the names
 * involved. The only shared state is the stream, and each call carries on from where the last one
 * stopped.
 */
#include "xml/tag_navigation.h"

#include "diagnostics/conversions.h"
#include "diagnostics/reporter.h"
#include "xml/named_tag_scan.h"

namespace qv {

// peek_char leaves the unit unread, so a '<' stays for the next tag read. 808 gets the unit's byte
// value as a decimal string, or "0" for a wide unit.
void expect_tag_start(XmlInputStream& stream, const std::string& tag) {
    skip_space(stream);
    bool is_ascii = true;
    char ch = '\0';
    std::uint16_t wide = 0;
    if (!peek_char(stream, is_ascii, ch, wide)) {
        report_err_warn(804, tag, "", "");
        return;
    }
    if (!is_ascii || ch != '<')
        report_err_warn(808, is_ascii ? int_to_string(static_cast<unsigned char>(ch)) : "0", "",
                        "");
}

namespace {

// Reads the next tag inside `parent`; an empty-element child is a child when `accept_empty` is set.
bool read_next_child(XmlInputStream& stream, const std::string& parent, std::string& tag,
                     std::string& ws, bool accept_empty, bool& empty_element) {
    // Reset first so that only the EMPTY_TAG branch can leave it true.
    empty_element = false;
    TagKind kind = NO_TAG;
    std::string_view name;
    std::string scratch;
    read_tag_view(stream, kind, name, scratch);
    switch (kind) {
    case CLOSE_TAG:
        tag.assign(name);
        // A closing tag of another element also ends the walk after the 805 report, with `tag`
        // holding that other name.
        if (!same_tag_name(name, parent))
            report_err_warn(805, tag, parent, "");
        return false;
    case OPEN_TAG: {
        tag.assign(name);
        read_space(stream, ws);
        bool is_ascii = true;
        char ch = '\0';
        std::uint16_t wide = 0;
        // This peek only checks that input remains after the whitespace; the unit stays unread.
        if (!peek_char(stream, is_ascii, ch, wide)) {
            report_err_warn(804, parent, "", "");
            return false;
        }
        return true;
    }
    case EMPTY_TAG:
        // Without accept_empty, the empty-element tag is still consumed but ends the walk, as the
        // parent's closing tag does.
        if (!accept_empty)
            return false;
        tag.assign(name);
        ws.clear();
        empty_element = true;
        return true;
    // NO_TAG: read_tag_view found no tag before the end of the input.
    default:
        return false;
    }
}

// Reads tags until the closing tag of `stop` (true) or any start tag (false), `found` the name of
// the tag that ends the search; 803 with stop at the end of the input.
bool seek_start_tag(XmlInputStream& stream, const std::string& stop, std::string& found) {
    TagKind kind = NO_TAG;
    std::string_view name;
    std::string scratch;
    // Closing tags of other names and empty-element tags are passed over. No depth is kept,
    // because any start tag ends the search, so a nested element named `stop` can never be
    // entered.
    while (!stream.eof()) {
        if (!read_tag_view(stream, kind, name, scratch))
            break;
        if (kind == CLOSE_TAG && same_tag_name(name, stop)) {
            found = stop;
            return true;
        }
        if (kind == OPEN_TAG) {
            found.assign(name);
            return false;
        }
    }
    // The end of the input gives true, as stop's closing tag does, so a caller's loop over
    // children ends.
    report_err_warn(803, stop, "", "");
    return true;
}

} // namespace

bool next_child(XmlInputStream& stream, const std::string& parent, std::string& tag,
                std::string& ws, bool& empty_element) {
    return read_next_child(stream, parent, tag, ws, true, empty_element);
}

bool next_child(XmlInputStream& stream, const std::string& parent, std::string& tag,
                std::string& ws) {
    bool empty_element = false;
    return read_next_child(stream, parent, tag, ws, false, empty_element);
}

bool next_is_tag_start(XmlInputStream& stream) {
    bool is_ascii = true;
    char ch = '\0';
    std::uint16_t wide = 0;
    if (!peek_char(stream, is_ascii, ch, wide)) {
        report_err_warn(807, "", "", "");
        return false;
    }
    return is_ascii && ch == '<';
}

void expect_closing_tag(XmlInputStream& stream, const std::string& name) {
    TagKind kind = NO_TAG;
    std::string_view found;
    std::string scratch;
    if (!read_tag_view(stream, kind, found, scratch))
        report_err_warn(804, "</" + name + ">", "", "");
    else if (kind != CLOSE_TAG)
        report_err_warn(803, name, "", "");
    else if (!same_tag_name(found, name))
        report_err_warn(809, std::string(found), name, "");
}

bool seek_named_tag(XmlInputStream& stream, const std::string names[], bool use_names, int n,
                    const std::string& stop, int& index, std::string& found) {
    // On this path `names` is never read, which is why next_open_tag can pass nullptr.
    if (!use_names)
        return seek_start_tag(stream, stop, found);
    // Start tags named like `stop` that the search passes over open an element whose own closing
    // tag must not end the search. Tags of other names play no part.
    int depth = 0;
    TagKind kind = NO_TAG;
    int sought = 0;
    // The stop is sought by itself only when no listed name spells it.
    const std::string* stop_sought = &stop;
    for (int i = 0; i < n; ++i) {
        if (same_tag_name(names[i], stop))
            stop_sought = nullptr;
    }
    while (!stream.eof()) {
        if (!next_named_tag(stream, names, n, stop_sought, kind, sought))
            break;
        // sought == n means the match was `last`, which is stop.
        const std::string& name = sought < n ? names[sought] : stop;
        // Trace with stop "S" and names {"A"}: <S> makes depth 1, </S> brings it back to 0, and
        // the next </S> returns true.
        if (kind == CLOSE_TAG && same_tag_name(name, stop)) {
            if (depth == 0) {
                found = stop;
                return true;
            }
            --depth;
        } else if (kind == OPEN_TAG) {
            if (sought < n) {
                index = sought;
                found.assign(name);
                return false;
            }
            ++depth;
        }
    }
    report_err_warn(803, stop, "", "");
    return true;
}

bool next_open_tag(XmlInputStream& stream, const std::string& stop, std::string& found) {
    int index = 0;
    return !seek_named_tag(stream, nullptr, false, 0, stop, index, found);
}

void skip_to_tag(XmlInputStream& stream, const std::string& name, TagKind kind) {
    int depth = 0; // elements named `name` opened while skipping to a closing tag
    TagKind found_kind = NO_TAG;
    int index = 0;
    // Only tags named `name` come back here. For a CLOSE_TAG target, empty-element tags fall
    // through both branches. Example with <X></X></X>: depth goes 1, then 0, then the function
    // returns.
    while (next_named_tag(stream, nullptr, 0, &name, found_kind, index)) {
        if (kind == CLOSE_TAG && found_kind == OPEN_TAG) {
            ++depth;
        } else if (found_kind == kind) {
            if (kind != CLOSE_TAG || depth == 0)
                return;
            --depth;
        }
    }
    // Reached only when next_named_tag gives false at the end of the input.
    report_err_warn(804, tag_as_written(kind, name), "", "");
}

bool find_child_tag(XmlInputStream& stream, const std::string& parent, const std::string& name,
                    TagKind kind) {
    int depth = 0; // nested elements named like `parent`
    TagKind found_kind = NO_TAG;
    int index = 0;
    // Parent is a one-entry list, so index 0 means parent and index 1 means `name`.
    while (next_named_tag(stream, &parent, 1, &name, found_kind, index)) {
        const std::string& found = index == 0 ? parent : name;
        // The parent test comes first, so when `name` spells parent, its closing tag at depth 0
        // gives false.
        if (found_kind == CLOSE_TAG && same_tag_name(found, parent)) {
            if (depth == 0)
                return false;
            --depth;
            continue;
        }
        if (found_kind == kind && same_tag_name(found, name))
            return true;
        if (found_kind == OPEN_TAG && same_tag_name(found, parent))
            ++depth;
    }
    report_err_warn(804, tag_as_written(kind, name), "", "");
    return false;
}

namespace {

// Reads tags until one named `wanted`; true when it is a start tag.
bool read_to_start_tag(XmlInputStream& stream, const std::string& wanted) {
    TagKind kind = NO_TAG;
    int index = 0;
    // A tag named `wanted` that is not a start tag still ends the search, with false.
    return next_named_tag(stream, nullptr, 0, &wanted, kind, index) && kind == OPEN_TAG;
}

} // namespace

bool read_fmp_file_name(XmlInputStream& stream, std::string& name, bool& has_amp) {
    name.clear();
    has_amp = false;
    // "Name" is sought only after "File", so a Name tag before File is passed over.
    if (!read_to_start_tag(stream, "File") || !read_to_start_tag(stream, "Name"))
        return false;
    bool has_wide = false;
    // read_value reads the text up to the closing tag of Name; any other tag there gives 806 and
    // false.
    return read_value(stream, "Name", name, has_amp, has_wide);
}

} // namespace qv

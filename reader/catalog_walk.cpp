#include "reader/catalog_walk.h"

#include "diagnostics/conversions.h"
#include "diagnostics/reporter.h"
#include "xml/entities.h"
#include "xml/tag_navigation.h"
#include "xml/tag_reader.h"
#include "xml/xml_input_stream.h"

#include <string_view>

namespace qv {

namespace {

const std::string name_id_tags[2] = {"Name", "ID"};

// Shown in place of an empty ID value, which would leave the message ending at its colon.
const std::string empty_id_text = "(the ID is empty)";

// The start tag of the Name or ID where the buffer shows it whole as the next tag, with nothing but
// text before it: taken with that text, as the tag search would take it, and its index given (0 or
// 1). -1 with nothing taken otherwise, for the tag search to read on.
int take_name_or_id_start(XmlInputStream& stream) {
    if (stream.eof())
        return -1;
    const std::string_view waiting = stream.waiting_chars();
    // Mostly the tag follows at once, or after a line end and some indentation.
    const std::size_t near = waiting.size() < 16 ? waiting.size() : 16;
    std::size_t at = 0;
    while (at < near && waiting[at] != '<')
        ++at;
    const std::string_view tag = waiting.substr(at);
    if (tag.starts_with("<Name>")) {
        stream.pass_units(at + 6);
        return 0;
    }
    if (tag.starts_with("<ID>")) {
        stream.pass_units(at + 4);
        return 1;
    }
    return -1;
}

// The ID's value where the buffer shows it as 1 to 18 decimal digits and the ID's closing tag right
// behind them (a plain number in range, which reading the value would give as it stands, with
// nothing to report): taken with the closing tag, true. False with nothing taken otherwise.
bool take_plain_id_in_place(XmlInputStream& stream, std::int64_t& id) {
    const std::string_view waiting = stream.waiting_chars();
    std::int64_t value = 0;
    const std::size_t digits = read_short_decimal(waiting, value);
    if (digits == 0 || !waiting.substr(digits).starts_with("</ID>"))
        return false;
    stream.pass_units(digits + 5);
    id = value;
    return true;
}

// Reads the Name and ID of the element whose start tag was just read. The search ends at the
// element's own closing tag, so both passes visit the same elements: false when it came first.
bool read_name_and_id(XmlInputStream& stream, const std::string& element_tag, IdCheck id_check,
                      std::string& name, std::int64_t& id) {
    bool have_name = false;
    bool have_id = false;
    std::string found;
    std::string value;
    while (!(have_name && have_id)) {
        int index = take_name_or_id_start(stream);
        if (index < 0 && seek_named_tag(stream, name_id_tags, true, 2, element_tag, index, found))
            return false;
        bool has_amp = false;
        bool has_wide = false;
        if (index == 0) {
            // A plain name goes straight into the name's own storage.
            std::string_view text;
            const bool in_place = take_leaf_in_place(stream, name_id_tags[0], text, has_amp);
            if (in_place && !has_amp) {
                name.assign(text);
            } else {
                if (in_place)
                    value.assign(text);
                else
                    read_value(stream, name_id_tags[0], value, has_amp, has_wide);
                if (has_amp)
                    name = unescape_entities(value, EntitySet::apostrophe);
                else
                    name = value;
            }
            have_name = true;
        } else if (take_plain_id_in_place(stream, id)) {
            have_id = true;
        } else {
            const bool complete = read_value(stream, name_id_tags[1], value, has_amp, has_wide);
            if (id_check == IdCheck::report) {
                if (!complete)
                    report_err_warn(811, "ID");
                // Only a plain decimal ID names one object: "abc", "12x" or a number beyond 64
                // bits would be read as another object's ID and merge the two.
                if (has_amp || has_wide || !is_plain_int64(value))
                    report_err_warn(810, "ID", value.empty() ? empty_id_text : value);
            }
            id = string_to_int64(value);
            have_id = true;
        }
    }
    return true;
}

} // namespace

bool next_catalog_element(XmlInputStream& stream, const std::string& catalog_tag,
                          const std::string& element_tag, IdCheck id_check, std::string& name,
                          std::int64_t& id) {
    // The search stops at the elements sought and at start tags named like the catalog (which are
    // passed over here, so that their own closing tags end the catalog as the first such closing
    // tag would); the tags between are passed over inside the search.
    const std::string sought[2] = {element_tag, catalog_tag};
    std::string found;
    for (;;) {
        int index = 0;
        if (seek_named_tag(stream, sought, true, 2, catalog_tag, index, found))
            return false;
        if (index != 0)
            continue;
        if (read_name_and_id(stream, element_tag, id_check, name, id))
            return true;
    }
}

} // namespace qv

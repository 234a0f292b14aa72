#include "reader/catalog_walk.h"

#include "diagnostics/conversions.h"
#include "diagnostics/reporter.h"
#include "xml/entities.h"
#include "xml/tag_navigation.h"
#include "xml/tag_reader.h"

namespace qv {

namespace {

const std::string name_id_tags[2] = {"Name", "ID"};

// Reads the Name and ID of the element whose start tag was just read. The search ends at the
// element's own closing tag, so both passes visit the same elements: false when it came first.
bool read_name_and_id(XmlInputStream& stream, const std::string& element_tag, IdCheck id_check,
                      std::string& name, std::int64_t& id) {
    bool have_name = false;
    bool have_id = false;
    while (!(have_name && have_id)) {
        int index = 0;
        std::string found;
        if (seek_named_tag(stream, name_id_tags, true, 2, element_tag, index, found))
            return false;
        std::string value;
        bool has_amp = false;
        bool has_wide = false;
        bool complete = read_value(stream, name_id_tags[index], value, has_amp, has_wide);
        if (index == 0) {
            if (has_amp)
                name = unescape_entities(value, 2);
            else
                name = value; // into the name's own storage: no copy in between
            have_name = true;
        } else {
            if (id_check == IdCheck::report) {
                if (!complete)
                    report_err_warn(811, "ID");
                // Only a plain decimal ID names one object: "abc", "12x" or a number beyond 64
                // bits would be read as another object's ID and merge the two.
                if (has_amp || has_wide || !is_plain_int64(value))
                    report_err_warn(810, "ID", value);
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

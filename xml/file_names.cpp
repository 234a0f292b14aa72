/*
 * Converts file names between their XML-text spelling, the decoded form and the file-tree form,
 * and skips both conversions when no markup character appears.
 */
#include "xml/file_names.h"

#include "xml/entities.h"

namespace qv {

std::string decoded_file_name(const std::string& xml_text) {
    return unescape_entities(xml_text, EntitySet::all);
}

std::string file_tree_name(const std::string& decoded_name) {
    return escape_entities(decoded_name, EntitySet::markup);
}

std::string report_file_name_in_tree(const std::string& xml_text) {
    if (is_plain_file_name(xml_text))
        return xml_text;
    return file_tree_name(decoded_file_name(xml_text));
}

} // namespace qv

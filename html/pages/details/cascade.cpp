/*
 * Builds the two HTML strings the cascade walk takes from this file: one cross-reference line for
 * an object at a level, and the closing list that gives an anchor to each object the walk stopped
 * before. Both build a local string and return it, without writing to a stream or touching the
 * visited set.
 */
#include "html/pages/details/cascade.h"

#include "html/framework/field_rows.h"
#include "html/framework/panel_snippets.h"
#include "html/framework/xref_entries.h"
#include "html/links/kind_facts.h"
#include "model/objects.h"
#include "settings/tables.h"

#include <cctype>

namespace qv {

std::string cascade_line(const ObjectNode& root, const ObjectNode& object, int level) {
    // Clamps the level into 0 to 9 so it always indexes the ten level classes: level 12 uses class
    // 9, and -1 uses class 0.
    const int index = level < 0 ? 0 : (level > 9 ? 9 : level);
    std::string line;
    line.reserve(320);
    line += "\n<span class=\"";
    line += xref_level_classes[static_cast<std::size_t>(index)];
    line += "\">\n";
    append_internal_link(line, root, object,
                         object.file != root.file ? DisplayMode::FileAndName : DisplayMode::Name);
    append_xref_object_link(line, object);
    line += "</span><br/>\n";
    return line;
}

std::string cascade_closing_list(const ObjectNode& root, const std::string& kind_word,
                                 const std::vector<const ObjectNode*>& objects) {
    if (objects.empty())
        return {};
    std::string heading = kind_word + "s Beyond the Cascade";
    // Only the first character is upper-cased, so "script" gives "Scripts Beyond the Cascade"; the
    // heading is never empty because the suffix is always appended.
    heading[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(heading[0])));
    std::string list = section_header(heading);
    list += "<em class=\"morecalls\">\n(the cascade stopped before these: each opens on its own "
            "page)</em><br/>\n";
    for (const ObjectNode* object : objects) {
        list += block_anchor(object_page_stem(*object));
        list += file_prefix(root.file, *object);
        list += object->name;
        list += "\n";
        list += xref_object_link(*object);
        list += "<br/>\n";
    }
    return list;
}

} // namespace qv

#include "html/pages/details/cascade.h"

#include "html/framework/xref_entries.h"
#include "model/objects.h"
#include "settings/tables.h"

namespace qv {

std::string cascade_line(const ObjectNode& root, const ObjectNode& object, int level) {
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

} // namespace qv

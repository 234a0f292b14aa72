/*
 * Builds the display texts of fields, relationships, scripts and layouts with one shared function,
 * so the four public functions give the same result for the same node and mode.
 */
#include "html/framework/display_texts.h"

#include "diagnostics/conversions.h"
#include "model/fmp_file.h"
#include "model/objects.h"

namespace qv {

namespace {

// One rule for the four kinds: the object's name, its name after its file's display name, or its
// ID.
TextTriple display_text(const ObjectNode* node, int mode) {
    // All three texts start empty, and a null node returns them that way.
    TextTriple t{std::string()};
    if (node == nullptr)
        return t;
    // Mode 1 writes the file prefix first and then goes on to the name below. A node with no file
    // gives "<strong>:</strong>" and ":".
    if (mode == 1) {
        const std::string file_name =
            node->file != nullptr ? node->file->display_name : std::string();
        t.first = "<strong>" + file_name + ":" + "</strong>";
        t.second = t.first;
        t.third = file_name + ":";
    }
    if (mode == 0 || mode == 1) {
        t.first += node->name;
        t.second += node->name;
        t.third += node->name;
    } else {
        t.first += "(" + int64_to_string(node->id) + ")";
    }
    return t;
}

} // namespace

TextTriple object_display_text_field(const ObjectNode* field, int mode) {
    return display_text(field, mode);
}
TextTriple object_display_text_relation(const ObjectNode* relation, int mode) {
    return display_text(relation, mode);
}
TextTriple object_display_text_script(const ObjectNode* script, int mode) {
    return display_text(script, mode);
}
TextTriple object_display_text_layout(const ObjectNode* layout, int mode) {
    return display_text(layout, mode);
}

} // namespace qv

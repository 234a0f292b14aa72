/*
 * Builds an object's display text for links and lists in three forms, and appends the HTML form
 * alone to a larger text. The four per-kind functions pass straight through, since the text
 * depends only on the node and the mode.
 */
#include "html/links/display_texts.h"

#include "diagnostics/conversions.h"
#include "model/fmp_file.h"
#include "model/objects.h"

namespace qv {

// One rule for the four kinds: the object's name, its name after its file's display name, or its
// ID.
TextTriple object_display_text(const ObjectNode* node, DisplayMode mode) {
    // All three strings start empty, so a null node returns three empty texts.
    TextTriple t{std::string()};
    if (node == nullptr)
        return t;
    if (mode == DisplayMode::FileAndName) {
        const std::string file_name =
            node->file != nullptr ? node->file->display_name : std::string();
        t.first = "<strong>" + file_name + ":" + "</strong>";
        t.second = t.first;
        t.third = file_name + ":";
    }
    if (mode == DisplayMode::Name || mode == DisplayMode::FileAndName) {
        t.first += node->name;
        t.second += node->name;
        t.third += node->name;
    } else {
        // Any mode other than Name or FileAndName lands here, and only the HTML string gets the
        // ID: ID 42 gives "(42)", while second and third stay empty.
        t.first += "(" + int64_to_string(node->id) + ")";
    }
    return t;
}

// Builds the same HTML as the first string of object_display_text without the triple; in
// FileAndName mode a node without a file still gets an empty <strong> part.
void append_display_html(std::string& out, const ObjectNode* node, DisplayMode mode) {
    if (node == nullptr)
        return;
    if (mode == DisplayMode::FileAndName) {
        out += "<strong>";
        if (node->file != nullptr)
            out += node->file->display_name;
        out += ":</strong>";
    }
    if (mode == DisplayMode::Name || mode == DisplayMode::FileAndName) {
        out += node->name;
    } else {
        out += '(';
        append_decimal(out, node->id);
        out += ')';
    }
}

TextTriple object_display_text_field(const ObjectNode* field, DisplayMode mode) {
    return object_display_text(field, mode);
}
TextTriple object_display_text_relation(const ObjectNode* relation, DisplayMode mode) {
    return object_display_text(relation, mode);
}
TextTriple object_display_text_script(const ObjectNode* script, DisplayMode mode) {
    return object_display_text(script, mode);
}
TextTriple object_display_text_layout(const ObjectNode* layout, DisplayMode mode) {
    return object_display_text(layout, mode);
}

} // namespace qv

/*
 * Builds the HTML links through which pages point at a script, field, relation or layout. Each
 * object_link_* function passes a class code and the kind's display-text and page-file builders to
 * object_link, which links either to the object's detail page or to the placeholder frameset. The
 * anchor_link_* functions instead link to a block on the same page through the object's page stem.
 */
#include "html/framework/object_links.h"

#include "html/framework/display_texts.h"
#include "html/framework/page_names.h"
#include "model/fmp_file.h"
#include "model/objects.h"

namespace qv {

namespace {

using DisplayText = TextTriple (*)(const ObjectNode*, int);
using PageFile = std::string (*)(const ObjectNode*);
using PageStem = std::string (*)(const ObjectNode*);

const std::string placeholder_page = "DummyScriptFrameset.html";

// The detail-page switch of the object's kind in its file.
bool kind_output(const FmpFile& file, int class_code) {
    // 111, 222, 333 and 444 are the codes the object_link_* functions below pass for script,
    // field, relation and layout; any other code reads as off.
    switch (class_code) {
    case 111:
        return file.script_output;
    case 222:
        return file.field_output;
    case 333:
        return file.relation_output;
    case 444:
        return file.layout_output;
    default:
        return false;
    }
}

std::string object_link(const ObjectNode* node, int class_code, int link_mode, int display_mode,
                        const std::string& base, DisplayText display, PageFile page_file) {
    // Without a node or its file there is no folder or panel to link to, so the result is empty.
    if (node == nullptr || node->file == nullptr)
        return {};
    const FmpFile& file = *node->file;
    // Only link mode 1 consults the output flag. Mode 1 for a field in a file with field_output
    // off links to the placeholder page; any other mode links to the detail page whatever the
    // flag.
    const bool details = link_mode != 1 || kind_output(file, class_code);
    std::string link = "<a href=\"";
    if (details) {
        link += base;
        link += "Details/";
        link += file.folder_name;
        link += "/";
        link += object_kind_text(class_code);
        link += "/";
        link += page_file(node);
    } else {
        link += placeholder_frameset_address(base);
    }
    link += "\"\n";
    link += " target=\"";
    link += xref_panel_name(&file);
    link += "\">\n";
    // Only the first part of the display text becomes the link text.
    link += display(node, display_mode).first;
    link += "</a>";
    return link;
}

TextTriple anchor_link(const ObjectNode* node, int display_mode, PageStem page_stem,
                       DisplayText display) {
    TextTriple t{std::string()};
    // A null node gives the triple as initialised, with an empty first text and no link.
    if (node == nullptr)
        return t;
    t.first = "\n<a href=\"#";
    t.first += page_stem(node);
    t.first += "\" target=\"_self\"  class=\"slink_internal\">\n";
    const TextTriple d = display(node, display_mode);
    t.first += d.first;
    // The second and third parts of the display text pass through unwrapped; only the first sits
    // inside the anchor.
    t.second += d.second;
    t.third += d.third;
    t.first += "</a>\n";
    return t;
}

} // namespace

// The placeholder page lies in the "html" folder under "Details". `base` climbs from the linking
// page to the report root, so one "../" less climbs to "Details": "../../html/..." from the detail
// panels (base "../../../") and "../html/..." from the pages in "QuorvaneExtras" (base "../../").
std::string placeholder_frameset_address(const std::string& base) {
    // A base without a leading "../", such as an empty one, gets the full path instead: "" gives
    // "Details/html/DummyScriptFrameset.html".
    if (base.compare(0, 3, "../") == 0)
        return base.substr(3) + "html/" + placeholder_page;
    return base + "Details/html/" + placeholder_page;
}

std::string object_link_field(const ObjectNode* field, int link_mode, int display_mode,
                              const std::string& base) {
    return object_link(field, 222, link_mode, display_mode, base, object_display_text_field,
                       object_page_file_field);
}

std::string object_link_relation(const ObjectNode* relation, int link_mode, int display_mode,
                                 const std::string& base) {
    return object_link(relation, 333, link_mode, display_mode, base, object_display_text_relation,
                       object_page_file_relation);
}

std::string object_link_script(const ObjectNode* script, int link_mode, int display_mode,
                               const std::string& base) {
    return object_link(script, 111, link_mode, display_mode, base, object_display_text_script,
                       object_page_file_script);
}

std::string object_link_layout(const ObjectNode* layout, int link_mode, int display_mode,
                               const std::string& base) {
    return object_link(layout, 444, link_mode, display_mode, base, object_display_text_layout,
                       object_page_file_layout);
}

TextTriple anchor_link_field(const ObjectNode* field, int display_mode) {
    return anchor_link(field, display_mode, object_page_stem_field, object_display_text_field);
}

TextTriple anchor_link_script(const ObjectNode* script, int display_mode) {
    return anchor_link(script, display_mode, object_page_stem_script, object_display_text_script);
}

} // namespace qv

/*
 * Builds the url line of a search reference from a kind's page stem.
 */
#include "xmlout/object_urls.h"

#include "html/links/page_names.h"
#include "model/fmp_file.h"
#include "model/objects.h"

namespace qv {
namespace {

// "/File_<n>/<Kind>/f<stem>_D.html": the details panel beside the object's frameset page.
std::string object_url(const ObjectNode* node, const std::string& stem) {
    std::string url = "<url>/";
    // The folder comes from the node's own file and the kind segment from the node's class code,
    // not from the builder's kind. node and node->file are dereferenced without a check, so
    // neither may be null.
    url += node->file->folder_name;
    url += '/';
    url += object_kind_text(node->class_code);
    url += "/f";
    url += stem;
    url += "_D.html</url>\n";
    return url;
}

} // namespace

std::string xml_object_url_relation(const ObjectNode* node) {
    return object_url(node, object_page_stem_relation(node));
}
std::string xml_object_url_field(const ObjectNode* node) {
    return object_url(node, object_page_stem_field(node));
}
std::string xml_object_url_script(const ObjectNode* node) {
    return object_url(node, object_page_stem_script(node));
}
std::string xml_object_url_layout(const ObjectNode* node) {
    return object_url(node, object_page_stem_layout(node));
}

} // namespace qv

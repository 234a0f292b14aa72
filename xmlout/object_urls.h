#pragma once
/// \file
/// The `url` line of a search reference in "Summary.xml": the object's details panel page below the
/// report's "Details" folder, e.g. "<url>/File_3/Field/f3_F12_D.html</url>\n" for the field with
/// custom order number 12 of file number 3. A relationship's page lies with its master file. The
/// line is the same whether or not the HTML report or the file's pages of that kind are written.
/// The node must be an object of the builder's kind.

#include <string>

namespace qv {

struct ObjectNode;

std::string xml_object_url_relation(const ObjectNode* node);
std::string xml_object_url_field(const ObjectNode* node);
std::string xml_object_url_script(const ObjectNode* node);
std::string xml_object_url_layout(const ObjectNode* node);

} // namespace qv

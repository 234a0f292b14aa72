#pragma once
/// \file
/// Walks over a file's objects for the pages that list objects file by file (error/warning
/// category pages, search pages): one generic walk and one link-builder type serve all four
/// kinds, so each page family writes its groups with one implementation.

#include "html/framework/object_links.h"
#include "model/objects.h"

#include <string>

namespace qv {

/// An object link builder of html/framework/object_links.h.
using ObjectLinkBuilder = std::string (*)(const ObjectNode*, int, int, const std::string&);

/// Calls `visit(object)` for every object of an object tree, in the tree's order (ascending ID;
/// relationships by name), without recursion.
template <class Tree, class Visit> void for_each_object(const Tree& tree, Visit&& visit) {
    tree.walk([&](SearchTreeNode* node) { visit(Tree::payload_of(node)); });
}

} // namespace qv

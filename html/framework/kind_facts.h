#pragma once
/// \file
/// What the page writers need to know of an object's kind, looked up by the object itself: the
/// kind word (its detail folder), the page letter, the kind index of the list pages, the file's
/// detail-output flag of the kind, and the kind's link, display-text and page-stem builders. One
/// table serves the four kinds, so a page writer written once works for all of them.

#include "containers/text_triple.h"

#include <string>
#include <string_view>

namespace qv {

struct FmpFile;
struct ObjectNode;

struct KindFacts {
    int class_code;
    int kind_index;
    std::string_view word; ///< "Script": folder of the detail pages, title word
    char letter;           ///< 'S': page letter
    bool FmpFile::*output; ///< the file's detail-output flag of the kind
    std::string (*object_link)(const ObjectNode*, int link_mode, int display_mode,
                               const std::string& base);
    TextTriple (*display_text)(const ObjectNode*, int mode);
    std::string (*page_stem)(const ObjectNode*);
};

/// The facts of `object`'s kind (the script facts' layout with word "Unknown" and letter 'Z' for
/// an object of no known kind).
const KindFacts& kind_facts(const ObjectNode& object);

/// True when the detail pages of `object`'s kind are written for its file.
bool detail_pages_written(const ObjectNode& object);

/// The number of objects of `object`'s kind in its file (its tree's node count): the highest
/// creation order, so the bound of the "Next" link.
int objects_of_kind_in_file(const ObjectNode& object);

} // namespace qv

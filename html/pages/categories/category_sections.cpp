// The per-file sections of an error/warning category page: the file's heading, then for each kind
// whose tree holds an object of the page's category the kind's label and one entry per such
// object, in the tree's order.

#include "html/framework/object_walks.h"
#include "html/pages/categories/category_page.h"
#include "model/fmp_file.h"
#include "settings/report_state.h"
#include "settings/tables.h"

#include <ostream>

namespace qv {

namespace {

// Entries link from "Details/QuorvaneExtras" back to the report root.
const std::string entry_link_base(up_two_dirs_string);

// The link (ID in parentheses), the name in bold, then the object's text of the category.
void write_ew_entry(EwListPage& page, const ObjectNode& object, ObjectLinkBuilder link) {
    std::ostream& out = page.stream;
    out << link(&object, 1, 2, entry_link_base) << strong_open << '\n'
        << object.name << strong_close << br_string << std::endl;
    out << object.ew_texts[static_cast<std::size_t>(page.category)] << std::endl;
    ++page.entries_written;
}

template <class Tree>
void write_ew_group(EwListPage& page, const Tree& tree, const char* label, ObjectLinkBuilder link) {
    const int c = page.category;
    if (!tree.ew_flags[c])
        return;
    page.ew_group_label(label);
    for_each_object(tree, [&](const ObjectNode& object) {
        const auto& flags = object.ew_flags;
        if (flags[static_cast<std::size_t>(c)])
            write_ew_entry(page, object, link);
    });
}

} // namespace

void ew_file_section(FmpFile* file) {
    EwListPage* page = current_ew_page;
    if (file == nullptr || page == nullptr || !file->ew_flags[page->category])
        return;
    page->ew_file_heading(*file);
    write_ew_group(*page, file->script_tree, "Scripts:", &object_link_script);
    write_ew_group(*page, file->field_tree, "Fields:", &object_link_field);
    write_ew_group(*page, file->relation_tree, "Relations:", &object_link_relation);
    write_ew_group(*page, file->layout_tree, "Layouts:", &object_link_layout);
}

} // namespace qv

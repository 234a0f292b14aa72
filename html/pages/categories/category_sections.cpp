// The per-file sections of an error/warning category page: the file's heading, then for each kind
// whose tree holds an object of the page's category the kind's label and one entry per such
// object, in the tree's order. One group writer serves the four kinds.

#include "html/links/object_links.h"
#include "html/pages/categories/category_page.h"
#include "model/kind_trees.h"
#include "settings/tables.h"

#include <ostream>

namespace qv {

namespace {

// The link (ID in parentheses), the name in bold, then the object's text of the category.
void write_ew_entry(EwListPage& page, const ObjectNode& object, ObjectKind kind) {
    std::ostream& out = page.stream;
    out << object_link(&object, kind, LinkMode::PlaceholderWhenOff, DisplayMode::Id,
                       extras_link_base)
        << strong_open << '\n'
        << object.name << strong_close << br_string << '\n';
    out << object.ew_text(page.category) << '\n';
    ++page.entries_written;
}

// "Scripts:", "Fields:", "Relations:" or "Layouts:" and the kind's entries.
template <ObjectKind K> void write_ew_group(EwListPage& page, const FmpFile& file) {
    const auto c = static_cast<std::size_t>(page.category);
    if (!kind_tree<K>(file).ew_flags[c])
        return;
    page.ew_group_label(std::string(kind_facts(K).word) + "s:");
    walk_kind<K>(file, [&](const ObjectNode* object) {
        if (object->ew_flag(page.category))
            write_ew_entry(page, *object, K);
    });
}

} // namespace

void ew_file_section(EwListPage& page, FmpFile* file) {
    if (file == nullptr || !file->ew_flags[page.category])
        return;
    page.ew_file_heading(*file);
    write_ew_group<ObjectKind::Script>(page, *file);
    write_ew_group<ObjectKind::Field>(page, *file);
    write_ew_group<ObjectKind::Relation>(page, *file);
    write_ew_group<ObjectKind::Layout>(page, *file);
}

} // namespace qv

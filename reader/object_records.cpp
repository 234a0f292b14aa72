/*
 * Books error and warning occurrences on fields, relationships and layouts, and derives the code
 * kept with each SCR_ERR entry. Each public recorder converts the node to its kind, returns
 * without effect when that fails or the object has no file, and passes the object, its file and
 * that file's tree of the kind to one shared routine that updates the object, file and
 * program-wide tallies together.
 */
#include "reader/object_records.h"

#include "html/markup/snippets.h"
#include "model/fmp_file.h"
#include "model/objects.h"
#include "settings/categories.h"
#include "settings/project_settings.h"
#include "settings/tables.h"

namespace qv {

namespace {

// Books one occurrence on `object`, counted for `file`, whose tree of the object's kind gets the
// category flag. The same books as the script recorder of the model keeps.
void record_occurrence(ObjectNode& object, FmpFile& file, SearchTreeHeader& tree,
                       const std::string& text, int category, int pos, int len, bool encode) {
    // The range check guards every array index below; an out-of-range or disabled category leaves
    // no count, flag or text.
    if (category < 0 || category >= EW_SIZE || !category_enabled[category])
        return;
    ++object.ew_counts[category];
    ++file.ew_occurrences[category];
    ++ew_occurrence_totals[category];
    tree.ew_flags[category] = true;
    // Object and file tallies rise only on a first occurrence: three EMB_PER hits on one field
    // give it ew_counts 3 but add just 1 to its file's ew_objects.
    if (!object.ew_flags[category]) {
        object.ew_flags[category] = true;
        ++file.ew_objects[category];
        ++ew_object_totals[category];
        if (!file.ew_flags[category]) {
            file.ew_flags[category] = true;
            ++ew_file_totals[category];
        }
    }
    add_ew_text(object.ew_texts, text, category, pos, len, encode);
    if (category == SCR_ERR) {
        alloc_ew_list(object);
        list_add_ew_entry(*object.ew_entries,
                          FatalErrorEntry{SCR_ERR, fatal_error_code(text, pos, len)});
    }
}

} // namespace

int fatal_error_code(const std::string& text, int pos, int len) {
    std::string stretch;
    // The stretch stays empty when pos is negative or past the end or len is not positive; substr
    // clips a len running past the end. The result is the index of the first marker equal to the
    // stretch, else no_marker_code.
    if (pos >= 0 && static_cast<std::size_t>(pos) < text.size() && len > 0)
        stretch = text.substr(static_cast<std::size_t>(pos), static_cast<std::size_t>(len));
    for (int i = 0; i < static_cast<int>(missing_object_markers.size()); ++i)
        if (stretch == missing_object_markers[static_cast<std::size_t>(i)])
            return i;
    return no_marker_code;
}

void add_field_err_warn(ObjectNode* field, const std::string& text, int category, int pos, int len,
                        bool encode) {
    FieldObject* object = as_field(field);
    if (object == nullptr || object->file == nullptr)
        return;
    record_occurrence(*object, *object->file, object->file->field_tree, text, category, pos, len,
                      encode);
}

void add_relation_err_warn(ObjectNode* relation, const std::string& text, int category, int pos,
                           int len, bool encode) {
    RelationObject* object = as_relation(relation);
    if (object == nullptr || object->file == nullptr)
        return;
    record_occurrence(*object, *object->file, object->file->relation_tree, text, category, pos, len,
                      encode);
}

void add_layout_err_warn(ObjectNode* layout, const std::string& text, int category, int pos,
                         int len, bool encode) {
    LayoutObject* object = as_layout(layout);
    if (object == nullptr || object->file == nullptr)
        return;
    record_occurrence(*object, *object->file, object->file->layout_tree, text, category, pos, len,
                      encode);
}

} // namespace qv

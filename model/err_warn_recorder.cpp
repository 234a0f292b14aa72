/*
 * Records one error/warning occurrence on an object and spreads it over three levels: the object's
 * books, its file, and the program totals. Occurrence counts rise on every call. The object, file
 * and project counters of distinct objects and files rise only when a flag is first set. Program
 * totals go through `run_shared` because every reading task adds to them. The per-kind entry
 * points only convert the node and pass it to `add_err_warn`.
 */
#include "model/err_warn_recorder.h"

#include "diagnostics/reading_task.h"
#include "html/markup/snippets.h"
#include "model/fmp_file.h"
#include "model/object_trees.h"
#include "model/objects.h"
#include "settings/categories.h"
#include "settings/project_settings.h"
#include "settings/tables.h"

#include <optional>

namespace qv {

// A `pos` outside the text or a non-positive `len` leaves the stretch empty. A `len` that runs
// past the end is cut by `substr`.
int fatal_error_code(const std::string& text, int pos, int len) {
    std::string stretch;
    if (pos >= 0 && static_cast<std::size_t>(pos) < text.size() && len > 0)
        stretch = text.substr(static_cast<std::size_t>(pos), static_cast<std::size_t>(len));
    // Markers are tried in table order, and the first exact match supplies the code.
    for (std::size_t i = 0; i < missing_object_markers.size(); ++i)
        if (stretch == missing_object_markers[i])
            return static_cast<int>(i);
    return no_marker_code;
}

void add_err_warn(ObjectNode* object, const std::string& text, int category, int pos, int len,
                  bool encode) {
    if (object == nullptr)
        return;
    // An object whose class code maps to no kind is dropped before anything is counted.
    const std::optional<ObjectKind> kind = kind_of_class_code(object->class_code);
    if (!kind)
        return;
    const bool script = *kind == ObjectKind::Script;
    FmpFile* file = object->file;
    // A script is booked even without a file (its own and the project's counts); the other kinds
    // are booked only with one.
    if (file == nullptr && !script)
        return;
    // An out-of-range or disabled category returns before any counter moves, so no level is left
    // half-updated.
    if (category < 0 || category >= EW_SIZE || !category_enabled[category])
        return;
    const auto c = static_cast<std::size_t>(category);

    // The object is the one being read, of the reading task's own file; the program totals are
    // shared by every task.
    ErrWarnBooks& books = object->ew_books();
    // Occurrence counts rise on every call. For example, three calls with the same category on one
    // script leave `counts[c]` at 3 but raise the object total only once.
    ++books.counts[c];
    run_shared([c] { ++ew_occurrence_totals[c]; });
    if (file != nullptr) {
        ++file->ew_occurrences[c];
        object_tree_of(object)->ew_flags[c] = true;
    }
    // The object's flag makes the object, and the file's flag makes the file, count once per
    // category, however many occurrences follow.
    if (!books.flags[c]) {
        books.flags[c] = true;
        run_shared([c] { ++ew_object_totals[c]; });
        if (file != nullptr) {
            ++file->ew_objects[c];
            if (!file->ew_flags[c]) {
                file->ew_flags[c] = true;
                run_shared([c] { ++ew_file_totals[c]; });
            }
        }
    }
    // Only scripts keep the category of their first occurrence.
    if (script && books.first_category == NO_ERR)
        books.first_category = category;
    add_ew_text(books.texts, text, category, pos, len, encode);
    // Only `SCR_ERR` also appends a list entry, and its code comes from matching the stretch
    // against the markers.
    if (category == SCR_ERR) {
        list_add_ew_entry(alloc_ew_list(*object),
                          FatalErrorEntry{SCR_ERR, fatal_error_code(text, pos, len)});
    }
}

void add_script_err_warn(ScriptObject* script, const std::string& text, int category, int pos,
                         int len, bool encode) {
    add_err_warn(script, text, category, pos, len, encode);
}
void add_field_err_warn(ObjectNode* field, const std::string& text, int category, int pos, int len,
                        bool encode) {
    add_err_warn(as_field(field), text, category, pos, len, encode);
}
void add_relation_err_warn(ObjectNode* relation, const std::string& text, int category, int pos,
                           int len, bool encode) {
    add_err_warn(as_relation(relation), text, category, pos, len, encode);
}
void add_layout_err_warn(ObjectNode* layout, const std::string& text, int category, int pos,
                         int len, bool encode) {
    add_err_warn(as_layout(layout), text, category, pos, len, encode);
}

} // namespace qv

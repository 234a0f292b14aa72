/*
 * Counts one error/warning occurrence of a category on a script at four levels: the script, its
 * file, the file's script tree and the project. Occurrences count on every call. Objects and files
 * count only the first time the category reaches them, tracked through `ew_flags`. SCR_ERR also
 * adds a fatal-error entry, coded by which missing-object marker the flagged stretch of text
 * equals.
 */
#include "model/script_errors.h"

#include "html/markup/snippets.h"
#include "model/fmp_file.h"
#include "model/objects.h"
#include "settings/categories.h"
#include "settings/project_settings.h"
#include "settings/tables.h"

namespace qv {

namespace {

// The code of a SCR_ERR entry: the index 0 to 3 of the marker equal to the stretch (cut at the end
// of the text; empty when `pos` lies beyond it), else 999.
int marker_code(const std::string& text, int pos, int len) {
    std::string stretch;
    // A negative or out-of-range `pos` or a non-positive `len` leaves the stretch empty; `substr`
    // cuts at the text's end.
    if (pos >= 0 && static_cast<std::size_t>(pos) < text.size() && len > 0) {
        stretch = text.substr(static_cast<std::size_t>(pos), static_cast<std::size_t>(len));
    }
    for (std::size_t i = 0; i < missing_object_markers.size(); ++i) {
        if (stretch == missing_object_markers[i])
            return static_cast<int>(i);
    }
    return no_marker_code;
}

} // namespace

void add_script_err_warn(ScriptObject* script, const std::string& text, int category, int pos,
                         int len, bool encode) {
    if (script == nullptr || category < 0 || category >= EW_SIZE || !category_enabled[category])
        return;
    const auto c = static_cast<std::size_t>(category);
    FmpFile* file = script->file;

    ++script->ew_counts[c];
    ++ew_occurrence_totals[c];
    if (file != nullptr) {
        ++file->ew_occurrences[c];
        file->script_tree.ew_flags[c] = true;
    }
    // Object and file counts rise only on the script's first occurrence of this category; the
    // file's own flag keeps a file counted once across all its scripts.
    if (!script->ew_flags[c]) {
        script->ew_flags[c] = true;
        ++ew_object_totals[c];
        if (file != nullptr) {
            ++file->ew_objects[c];
            if (!file->ew_flags[c]) {
                file->ew_flags[c] = true;
                ++ew_file_totals[c];
            }
        }
    }
    if (script->first_category == NO_ERR)
        script->first_category = category;
    add_ew_text(script->ew_texts, text, category, pos, len, encode);
    if (category == SCR_ERR) {
        alloc_script_ew_list(*script);
        list_add_ew_entry(*script->ew_entries,
                          FatalErrorEntry{SCR_ERR, marker_code(text, pos, len)});
    }
}

} // namespace qv

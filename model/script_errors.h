#pragma once
/// \file
/// Recording error/warning occurrences on scripts (the field, relationship and layout recorders
/// belong to the pass-1 reader and work the same way).

#include <string>

namespace qv {

struct ScriptObject;

/// Records one occurrence of `category` on the script, its file, its file's script tree and the
/// project; nothing at all while the category is switched off. Adds the entry text through
/// `add_ew_text`. For SCR_ERR it also appends a `FatalErrorEntry` whose code is the index of the
/// missing-object marker equal to the stretch `pos`, `len` of `text`, or 999.
void add_script_err_warn(ScriptObject* script, const std::string& text, int category, int pos,
                         int len, bool encode);

} // namespace qv

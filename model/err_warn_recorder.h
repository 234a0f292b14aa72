#pragma once
/// \file
/// Recording one occurrence of an error/warning category on an object: one recorder for the four
/// kinds, with the per-kind names the readers call.
///
/// Arguments: the object; the text the occurrence stands in, as it is to be shown; the category
/// code 0 to 14; the occurrence's stretch (`pos` 0 to the text's length, `len` >= 0, cut at the end
/// of the text); whether the text must be HTML-encoded in the display line.
///
/// A category that is switched off changes nothing, nor does an object of another kind than the
/// recorder's name says, nor a field, relationship or layout without a file. Otherwise the
/// occurrence is counted on the object, its file (a relationship's master file) and the project;
/// the flags of the object, its tree and its file are set; one display line is added to the
/// object's category text through `add_ew_text` (none for an empty text); a script keeps the first
/// category it got; and for SCR_ERR a `FatalErrorEntry` is appended whose code is the index of the
/// missing-object marker that equals the stretch, or 999.

#include <string>

namespace qv {

struct ObjectNode;
struct ScriptObject;

/// The recorder of any kind; the object's class code selects the kind.
void add_err_warn(ObjectNode* object, const std::string& text, int category, int pos, int len,
                  bool encode);

void add_script_err_warn(ScriptObject* script, const std::string& text, int category, int pos,
                         int len, bool encode);
void add_field_err_warn(ObjectNode* field, const std::string& text, int category, int pos, int len,
                        bool encode);
void add_relation_err_warn(ObjectNode* relation, const std::string& text, int category, int pos,
                           int len, bool encode);
void add_layout_err_warn(ObjectNode* layout, const std::string& text, int category, int pos,
                         int len, bool encode);

/// The fatal-error code of a SCR_ERR stretch: 0 to 3 when it equals `missing_object_markers[i]`
/// exactly (markers tried in order), else 999. A `pos` at or past the end gives an empty stretch.
int fatal_error_code(const std::string& text, int pos, int len);

} // namespace qv

#pragma once
/// \file
/// The operations that build the three texts of the script step being read (`ScriptStep`, in
/// model/script_step.h): classify it from the step table, hold back its first field parameter,
/// resolve and link its references, and search it for the project's terms.

#include "containers/text_triple.h"
#include "model/object_ref.h"
#include "model/script_step.h"

#include <string>
#include <string_view>

namespace qv {

struct ScriptObject;

/// How a field named by a script step counts: used, set, or set and then used (resolved once, the
/// use text replaces the set text).
enum class FieldParamUse { use, set, set_and_use };

/// Stores the command, classifies it from the step table and sets the three texts; a command of a
/// category is wrapped in its span and recorded on the script; the comment step opens its span.
void set_step_command(ScriptStep& step, ScriptObject* script, std::string_view text);
/// The texts of a FUNCTION_REF or FIELD_REF of the step; holds back the first field of a step that
/// takes one (empty result). Any other kind is fatal error 819.
TextTriple add_step_reference(ScriptStep& step, ScriptObject* script, const ObjectRef& ref);
/// Appends the three strings of `texts` to the step's three texts.
void append_step_text(ScriptStep& step, const TextTriple& texts);
/// Writes the held field parameter (set and/or use) and the pending text; once per step.
void emit_step_field_param(ScriptStep& step, ScriptObject* script);
/// The texts of a field reference of a script step that sets (`FieldParamUse::set`) or uses (any
/// other value) the field, resolved in the script's file; a missing field is marked and recorded
/// once as SCR_ERR on the script.
TextTriple script_field_ref_text(ScriptObject* script, ObjectRef& ref, FieldParamUse use);
/// Looks for every search term in the step's plain text and records the hits on the script.
void match_step_search_terms(ScriptStep& step, ScriptObject* script);
} // namespace qv

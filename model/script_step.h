#pragma once
/// \file
/// `ScriptStep`: the script step being read in pass 2, and the operations that build its three
/// texts (HTML with links and spans, HTML without them, plain text), classify it from the step
/// table, hold back its first field parameter and search it for the project's terms.

#include "containers/text_triple.h"
#include "model/object_ref.h"

#include <string>

namespace qv {

struct ScriptObject;
struct FieldObject;

struct ScriptStep {
    ScriptStep();

    std::string command;
    std::string pending_text; ///< display text held back to follow the field parameter
    std::string first;        ///< HTML with links and category spans
    std::string second;       ///< HTML without links and spans
    std::string third;        ///< plain text
    ObjectRef held_ref;
    int step_id = 47;
    int param_kind = 0;
    int category = 0;
    bool first_param = true;
    bool after_first_param = false;
    bool takes_field = false;
    bool always_set = false;
    bool also_use = false;
    bool field_held = false;
    bool param_written = false;
    bool comment = false;
};

/// Sets every member back to its value before a step (the indentation deltas are not touched).
void reset_step(ScriptStep& step);
/// Stores the command, classifies it from the step table and sets the three texts; a command of a
/// category is wrapped in its span and recorded on the script; the comment step opens its span.
void set_step_command(ScriptStep& step, ScriptObject* script, const std::string& command);
/// The texts of a FUNCTION_REF or FIELD_REF of the step; holds back the first field of a step that
/// takes one (empty result). Any other kind is fatal error 819.
TextTriple add_step_reference(ScriptStep& step, ScriptObject* script, const ObjectRef& ref);
/// Appends the three strings of `texts` to the step's three texts.
void append_step_text(ScriptStep& step, const TextTriple& texts);
/// Writes the held field parameter (set and/or use) and the pending text; once per step.
void emit_step_field_param(ScriptStep& step, ScriptObject* script);
/// The texts of a field reference of a script step in mode 1 (set) or 0 (use), resolved in the
/// script's file; a missing field is marked and recorded once as SCR_ERR on the script.
TextTriple script_field_ref_text(ScriptObject* script, ObjectRef& ref, int mode);
/// Looks for every search term in the step's plain text and records the hits on the script.
void match_step_search_terms(ScriptStep& step, ScriptObject* script);
/// Stores a copy of the script text, replacing any earlier one.
void set_script_text(ScriptObject& script, const std::string& text);

} // namespace qv

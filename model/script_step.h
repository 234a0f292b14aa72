#pragma once
/// \file
/// `ScriptStep`: the script step being read in pass 2, with its three texts (HTML with links and
/// spans, HTML without them, plain text). The operations that build them while the step is read
/// are in reader/step_text.h.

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
/// Stores the script text, replacing any earlier one.
void set_script_text(ScriptObject& script, std::string text);

} // namespace qv

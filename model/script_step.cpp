/*
 * Resets a pass-2 script step to its starting values and stores a script's text.
 */
#include "model/script_step.h"

#include "model/objects.h"
#include "model/step_table.h"
#include "settings/categories.h"

#include <utility>

namespace qv {

ScriptStep::ScriptStep() {
    // The constructor goes through `reset_step`, so a new step and a reset one start from the same
    // values.
    reset_step(*this);
}

void reset_step(ScriptStep& step) {
    step.command.clear();
    step.pending_text.clear();
    step.first.clear();
    step.second.clear();
    step.third.clear();
    clear_object_ref(step.held_ref);
    step.held_ref.target_file = nullptr;
    step.step_id = NO_STEP_ID;
    step.param_kind = 0;
    step.category = NO_ERR;
    step.first_param = true;
    step.after_first_param = false;
    step.takes_field = false;
    step.always_set = false;
    step.also_use = false;
    step.field_held = false;
    step.param_written = false;
    step.comment = false;
}

void set_script_text(ScriptObject& script, std::string text) {
    script.script_text = std::move(text);
}

} // namespace qv

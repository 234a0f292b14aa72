// Step parameter texts: one "Chunk" of a script step added to `current_step`.

#include "containers/text_triple.h"
#include "model/script_step.h"
#include "reader/elements.h"
#include "reader/missing_markers.h"
#include "reader/pass2.h"

namespace qv {

namespace {

const std::string right_double_quote = "&#8221;";
const std::string send_message_command = "Send Message";
const std::string program_placeholder = "Program: &lt;unknown&gt;";

// The first parameter ends at a chunk that begins with a comma, or with a closing quotation mark
// directly followed by one.
void watch_for_comma(ScriptStep& step, const std::string& display_form) {
    if (!step.first_param || display_form.empty())
        return;
    char test = display_form[0];
    if (display_form.size() >= 8 && display_form.compare(0, 7, right_double_quote) == 0)
        test = display_form[7];
    if (test == ',') {
        step.after_first_param = true;
        step.first_param = false;
    }
}

} // namespace

void step_param_text(ObjectNode* script, const std::string& display_form,
                     const std::string& plain_form) {
    // The step is taken once: each use of a thread-local from another file costs a call.
    ScriptStep& step = current_step;
    watch_for_comma(step, display_form);

    // Text behind a held field parameter follows it into all three texts; other text shows its
    // marked form only in the first.
    const bool held = step.takes_field && step.field_held && !step.param_written;
    const bool build_shown = held || linked_texts_wanted();
    std::string shown;
    if (step.command == send_message_command &&
        display_form.find(program_placeholder) != std::string::npos) {
        if (build_shown)
            shown = display_form; // the placeholder of a program name is no missing object
    } else {
        shown =
            mark_missing_object(script, ObjectKind::Script, display_form, step.second, build_shown);
    }

    if (held) {
        step.pending_text += shown;
    } else {
        step.first += shown;
        step.second += display_form;
        step.third += plain_form;
    }
}

} // namespace qv

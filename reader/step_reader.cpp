// Pass-2 script step reader: assembles one step at a time in `current_step`, indents its line by
// the If/Else/End If/Loop/End Loop structure and counts it.

#include "containers/text_triple.h"
#include "diagnostics/program_state.h"
#include "html/markup/page_markup.h"
#include "model/fmp_file.h"
#include "model/object_ref.h"
#include "model/objects.h"
#include "model/script_step.h"
#include "reader/elements.h"
#include "reader/pass2.h"
#include "reader/reference_lookahead.h"
#include "reader/step_text.h"
#include "xml/text_to_html.h"

#include <string_view>

namespace qv {

using namespace std::string_view_literals;

constinit thread_local int step_indent_level = 0;
constinit thread_local int step_indent_before = 0;
constinit thread_local int step_indent_after = 0;
constinit thread_local int file_steps_read = 0;

void step_indent_deltas(std::string_view command) {
    step_indent_before = 0;
    step_indent_after = 0;
    if (command == "If"sv) {
        step_indent_after = 1;
    } else if (command == "End If"sv) {
        step_indent_before = -1;
    } else if (command == "Else"sv) {
        step_indent_before = -1;
        step_indent_after = 1;
    } else if (command == "Loop"sv) {
        step_indent_after = 1;
    } else if (command == "End Loop"sv) {
        step_indent_before = -1;
    }
}

void reset_step_indent() {
    step_indent_level = 0;
    step_indent_before = 0;
    step_indent_after = 0;
}

namespace {

void move_indent_level(int delta) {
    step_indent_level += delta;
    if (step_indent_level < 0)
        step_indent_level = 0;
}

// The end of a "Step" element: search, field parameter or comment close, indentation, counting.
TextTriple finish_step(ScriptObject* script) {
    match_step_search_terms(current_step, script);
    if (current_step.comment) {
        if (linked_texts_wanted())
            current_step.first += span_close();
        current_step.comment = false;
    } else if (!current_step.param_written) {
        emit_step_field_param(current_step, script);
    }
    if (script != nullptr && script->file != nullptr)
        script->file->script_text_seen = true;

    move_indent_level(step_indent_before);
    // A script keeps only the linked form of its lines.
    TextTriple line;
    if (linked_texts_wanted()) {
        line.first = indent_text(step_indent_level);
        line.first += current_step.first;
    }
    move_indent_level(step_indent_after);

    reset_step(current_step);
    ++file_steps_read;
    if (script != nullptr) {
        ++script->step_count;
        if (script->file != nullptr)
            ++script->file->script_step_count;
    }
    return line;
}

} // namespace

TextTriple script_detail_element(XmlInputStream& stream, ObjectNode* node, const std::string&,
                                 const std::string& parent_tag, int, const std::string& child_tag,
                                 std::string_view text, WalkPart) {
    ScriptObject* script = as_script(node);
    if (!text.empty()) {
        if (child_tag == "Chunk"sv) {
            const std::string display = text_to_html(text, false);
            // The plain form differs only for a chunk that begins with a line feed.
            if (text[0] == '\n')
                step_param_text(node, display, text_to_html(text, true));
            else
                step_param_text(node, display, display);
        } else if (parent_tag == "Reference"sv) {
            take_current_reference_member(stream, node, child_tag, text);
        } else if (child_tag == "Command"sv) {
            set_step_command(current_step, script, text);
        }
        return TextTriple();
    }
    if (child_tag == "Reference"sv) {
        append_step_text(current_step, step_ref_text(node, current_ref));
        clear_object_ref(current_ref);
        return TextTriple();
    }
    if (child_tag == "Step"sv)
        return finish_step(script);
    return TextTriple();
}

namespace {
// The reset of this file's program-wide values, run by `reset_program_state`.
[[maybe_unused]] const bool state_reset_registered =
    register_state_reset(StateLayer::reader, reset_pass2_state);
} // namespace

} // namespace qv

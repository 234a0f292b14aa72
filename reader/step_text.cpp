/*
 * Builds the three texts of the script step being read as its elements arrive. set_step_command
 * classifies the command from the step table and flags how a field parameter counts.
 * add_step_reference holds the first FIELD_REF back until emit_step_field_param writes it as set,
 * used or both. Field references resolve in the script's file and register their use, or are
 * marked as SCR_ERR. match_step_search_terms then counts search-term hits on the script and its
 * file.
 */
#include "reader/step_text.h"

#include "diagnostics/conversions.h"
#include "diagnostics/reporter.h"
#include "html/markup/page_markup.h"
#include "html/markup/snippets.h"
#include "model/err_warn_recorder.h"
#include "model/fmp_file.h"
#include "model/object_trees.h"
#include "model/registration.h"
#include "model/script_step.h"
#include "model/search_counts.h"
#include "model/step_table.h"
#include "reader/element_walker.h"
#include "reader/elements.h"
#include "reader/reference_texts.h"
#include "settings/categories.h"
#include "settings/project_settings.h"
#include "settings/tables.h"
#include "xml/entities.h"

namespace qv {

namespace {

bool kind_in(int kind, std::initializer_list<int> kinds) {
    for (int k : kinds) {
        if (k == kind)
            return true;
    }
    return false;
}

// Texts of a field parameter that names a field not found, with the occurrence recorded once. A
// relationship that is found is named, not linked.
TextTriple missing_field_text(ScriptObject* script, const ObjectRef& ref) {
    TextTriple texts;
    // A reference without a RelationshipName yields only the field part.
    if (!ref.RelationshipName.empty()) {
        const std::string& relation_name = ref.RelationshipName;
        // A script without a file cannot find the relationship, so it is reported missing.
        RelationObject* relation =
            script->file != nullptr
                ? find_relation_by_name(script->file->relation_tree, unescape_apos(relation_name))
                : nullptr;
        if (relation != nullptr) {
            register_script_relationship(script, relation);
            const std::string strong_pair = "<strong>::</strong>";
            // The first text copies the second, so a found relationship is named but never linked.
            texts.second = relation->name + strong_pair;
            if (linked_texts_wanted())
                texts.first = texts.second;
            texts.third = relation_name + "::";
        } else {
            texts = missing_relationship_texts(script, ref);
        }
    }
    // The field part always follows, recorded over the body text read so far.
    texts.triple_append(missing_field_texts(script, ref, current_body_text));
    return texts;
}

// For set_and_use both registrations happen, but only the use text is returned.
TextTriple field_param_text(ScriptObject* script, ObjectRef& ref, FieldParamUse use) {
    resolve_reference(ref, script->file);
    FieldObject* field = ref.field_node;
    if (field == nullptr)
        return missing_field_text(script, ref);
    if (use == FieldParamUse::set_and_use) {
        note_script_field_set(script, field);
        return note_script_field_use(script, field);
    }
    return use == FieldParamUse::set ? note_script_field_set(script, field)
                                     : note_script_field_use(script, field);
}

} // namespace

void set_step_command(ScriptStep& step, ScriptObject* script, std::string_view text) {
    step_indent_deltas(text);
    step.command = text;
    const std::string& command = step.command;
    step.second = command;
    step.third = command;

    // A command missing from the table gets NO_STEP_ID, parameter kind 0 and NO_ERR, so it is
    // shown plainly.
    const StepTableEntry* row = find_step(command);
    step.step_id = row != nullptr ? row->step_id : NO_STEP_ID;
    step.param_kind = row != nullptr ? row->param_kind : 0;
    step.category = row != nullptr ? row->category : NO_ERR;

    const bool linked = linked_texts_wanted();
    // Kind 1 opens a comment span that stays open until the step finishes.
    if (step.param_kind == 1) {
        if (linked)
            step.first = span_open(comment_class) + command;
        step.comment = true;
    } else if (step.category == NO_ERR) {
        if (linked)
            step.first = command;
    } else {
        if (linked)
            step.first = ew_span(command, step.category, true);
        // The occurrence spans the whole command: offset 0 and its length, e.g. 11 for an
        // 11-character command.
        add_script_err_warn(script, command, step.category, 0, static_cast<int>(command.size()),
                            false);
    }
    // Kinds 10 and 16 take a field without always setting it; only kinds 4 and 7 also use it.
    step.takes_field = kind_in(step.param_kind, {2, 4, 5, 7, 10, 11, 13, 16});
    step.always_set = kind_in(step.param_kind, {2, 4, 5, 7, 11, 13});
    step.also_use = kind_in(step.param_kind, {4, 7});
}

TextTriple script_field_ref_text(ScriptObject* script, ObjectRef& ref, FieldParamUse use) {
    // set_and_use is narrowed to use here; only emit_step_field_param asks for both.
    return field_param_text(script, ref,
                            use == FieldParamUse::set ? FieldParamUse::set : FieldParamUse::use);
}

namespace {

TextTriple own_reference_text(ScriptObject* script, const ObjectRef& ref) {
    if (ref.ref_type == FUNCTION_REF)
        return TextTriple(ref.Name);
    // Field references resolve on a copy, since resolve_reference writes into the reference.
    ObjectRef copy = ref;
    return script_field_ref_text(script, copy, FieldParamUse::use);
}

} // namespace

TextTriple add_step_reference(ScriptStep& step, ScriptObject* script, const ObjectRef& ref) {
    if (ref.ref_type != FUNCTION_REF && ref.ref_type != FIELD_REF) {
        report_err_warn(819, int_to_string(ref.ref_type),
                        script != nullptr ? script->name : std::string(), "");
        return TextTriple();
    }
    // Only a FIELD_REF arriving first is held; a FUNCTION_REF arriving first is written as its
    // plain name and ends the holding.
    if (step.takes_field && !step.param_written) {
        if (!step.field_held) {
            if (ref.ref_type == FIELD_REF) {
                step.held_ref = ref;
                step.field_held = true;
                step.first_param = true;
                return TextTriple();
            }
            step.param_written = true;
            step.first_param = false;
            return TextTriple(ref.Name);
        }
        // A later reference writes the held field first, keeping the texts in order.
        emit_step_field_param(step, script);
    }
    return own_reference_text(script, ref);
}

void append_step_text(ScriptStep& step, const TextTriple& texts) {
    step.first += texts.first;
    step.second += texts.second;
    step.third += texts.third;
}

void emit_step_field_param(ScriptStep& step, ScriptObject* script) {
    // Runs at most once per step; a step with nothing held writes nothing.
    if (step.param_written || !step.field_held)
        return;
    FieldParamUse use = FieldParamUse::use;
    // Example: a kind 10 step whose chunk after the field starts with a comma has
    // after_first_param set, so the field counts as set; kind 4 counts as set and used.
    if (!step.always_set) {
        use = step.after_first_param ? FieldParamUse::set : FieldParamUse::use;
    } else {
        use = step.also_use ? FieldParamUse::set_and_use : FieldParamUse::set;
    }
    append_step_text(step, field_param_text(script, step.held_ref, use));
    // Chunks that arrived while the field was held follow its text in all three texts.
    step.first += step.pending_text;
    step.second += step.pending_text;
    step.third += step.pending_text;
    clear_object_ref(step.held_ref);
    step.pending_text.clear();
    step.param_written = true;
    step.first_param = false;
}

void match_step_search_terms(ScriptStep& step, ScriptObject* script) {
    // Comment steps are searched only when search_comments is on; no terms means no search.
    if (step.comment && !search_comments)
        return;
    if (search_count <= 0)
        return;
    // The text is searched with "&apos;" decoded; most texts hold no entity and are searched as
    // they stand.
    std::string decoded;
    const std::string* searched = &step.third;
    if (step.third.find('&') != std::string::npos) {
        decoded = unescape_entities(step.third, EntitySet::apostrophe);
        searched = &decoded;
    }
    const std::string& text = *searched;
    // Only the HTML report's search pages show the marked lines; without it a script records that
    // it has some.
    const bool keep_lines = linked_texts_wanted();
    for (int t = 0; t < search_count && t < MAX_SEARCH_TERMS; ++t) {
        // Most steps hold no term: look before copying the text to mark it.
        const std::string& term = search_strings[t];
        if (term.empty() || text.find(term) == std::string::npos)
            continue;
        std::string marked;
        if (keep_lines)
            mark_find_results(text, term, marked);
        TermHit& hit = script->term_hits.entry(t);
        // A term's first hit in a script counts once for the body, and each matching step counts
        // once as a statement: three steps give 1 and 3.
        if (hit.statement_hits == 0) {
            count_search_hit(t, script->file, HIT_SCRIPT_BODY);
            hit.found = true;
        }
        ++hit.statement_hits;
        count_search_hit(t, script->file, HIT_SCRIPT_STATEMENT);
        script->term_hits.add_line(t, keep_lines ? &marked : nullptr);
    }
}

} // namespace qv

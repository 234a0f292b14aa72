/*
 * Runs one chosen action over every file and links the model to output code through hook pointers.
 * The hooks stay null until something assigns them, and `run_hook` skips a null hook.
 * `do_file_action` walks the file tree with `file_action`, which switches on the global
 * `file_action_choice`, so the choice must be set before the walk. The detail-page action walks
 * the four kinds in turn, each with its own detail hook, and prints console progress.
 * `reset_model_state` clears the file tree, the choice, and the counters kept here, in counting
 * and in search counts.
 */
#include "model/file_actions.h"

#include "diagnostics/conversions.h"
#include "diagnostics/program_state.h"
#include "diagnostics/progress.h"
#include "diagnostics/reading_task.h"
#include "diagnostics/reporter.h"
#include "model/counting.h"
#include "model/fmp_file.h"
#include "model/kind_trees.h"
#include "model/search_counts.h"
#include "settings/tables.h"
#include "xml/entities.h"

#include <iostream>
#include <string>

namespace qv {

FileAction file_action_choice = FileAction::None;
int files_without_script_text = 0;

void (*write_object_lists_hook)(FmpFile*) = nullptr;
void (*write_script_details_hook)(ScriptObject*) = nullptr;
void (*write_field_details_hook)(FieldObject*) = nullptr;
void (*write_relation_details_hook)(RelationObject*) = nullptr;
void (*write_layout_details_hook)(LayoutObject*) = nullptr;
void (*add_to_script_list_hook)(ScriptObject*) = nullptr;
void (*add_to_field_list_hook)(FieldObject*) = nullptr;
void (*add_to_relation_list_hook)(RelationObject*) = nullptr;
void (*add_to_layout_list_hook)(LayoutObject*) = nullptr;

namespace {

// Skipping a null hook lets the collectors and detail walks run with nothing installed; they
// simply write nothing.
template <class Object> void run_hook(void (*hook)(Object*), Object* object) {
    if (hook != nullptr)
        hook(object);
}

// The detail-page writer hook of each kind.
auto& details_hook(KindTraits<ObjectKind::Script>) {
    return write_script_details_hook;
}
auto& details_hook(KindTraits<ObjectKind::Field>) {
    return write_field_details_hook;
}
auto& details_hook(KindTraits<ObjectKind::Relation>) {
    return write_relation_details_hook;
}
auto& details_hook(KindTraits<ObjectKind::Layout>) {
    return write_layout_details_hook;
}

// One kind of the detail-page action: the console lines around the walk of its detail writer.
template <class Traits> void write_kind_details(FmpFile* file, Traits traits) {
    const KindFacts& facts = kind_facts(Traits::kind);
    // `Traits::output` is a member pointer to the file's selection for this kind. A kind that was
    // not selected prints one line and writes no details.
    if (!(file->*Traits::output)) {
        log_out() << "\n"
                  << facts.word << " output was not selected for file: " << file->name << std::endl;
        return;
    }
    progress_reset();
    log_out() << "\n"
              << facts.word << " details and " << facts.lower_word
              << " cross-references for file: " << unescape_entities(file->name, EntitySet::all)
              << std::endl;
    walk_kind<Traits::kind>(*file, [traits](typename Traits::Object* object) {
        run_hook(details_hook(traits), object);
    });
    // The closing progress line is skipped only when `progress_count` is non-zero and equals
    // `progress_last_count`.
    if (!(progress_count != 0 && progress_count == progress_last_count))
        progress_print(std::string(facts.plural_word));
}

void write_file_details(FmpFile* file) {
    for (ObjectKind kind : all_object_kinds)
        with_object_kind(kind, [file](auto traits) { write_kind_details(file, traits); });
    log_out() << std::endl;
}

void file_action(FmpFile* file) {
    switch (file_action_choice) {
    case FileAction::WriteObjectLists:
        if (write_object_lists_hook != nullptr)
            write_object_lists_hook(file);
        break;
    case FileAction::CountFilesWithoutScriptText:
        if (!file->script_text_seen)
            ++files_without_script_text;
        break;
    case FileAction::ListFilesWithoutScriptText:
        if (!file->script_text_seen)
            log_out() << file->name << std::endl;
        break;
    case FileAction::WriteDetailPages:
        write_file_details(file);
        break;
    // `FileAction::None` also lands here. It logs once per file and adds one to `error_count` per
    // file walked.
    default:
        log_out() << "Unknown file_action_choice = " << static_cast<int>(file_action_choice)
                  << std::endl;
        ++error_count;
        break;
    }
}

} // namespace

void do_file_action(FmpFile* root) {
    walk_files(root, file_action);
}

// The counter is zeroed before the walk so repeated calls do not add up. For example, 5 files of
// which 2 saw no script text leave it at 2.
void count_files_without_script_text() {
    files_without_script_text = 0;
    file_action_choice = FileAction::CountFilesWithoutScriptText;
    do_file_action(file_tree_root);
}

// The choice stays set after the walk, so a later `do_file_action` repeats this listing unless the
// choice is changed first.
void list_files_without_script_text() {
    file_action_choice = FileAction::ListFilesWithoutScriptText;
    do_file_action(file_tree_root);
    log_out() << std::endl;
}

void collect_script_for_list(ScriptObject* script) {
    run_hook(add_to_script_list_hook, script);
}
// Separator scripts are left out here, while `collect_script_for_list` passes every script.
void collect_nonseparator_script_for_list(ScriptObject* script) {
    if (!script->is_separator)
        run_hook(add_to_script_list_hook, script);
}
void collect_field_for_list(FieldObject* field) {
    run_hook(add_to_field_list_hook, field);
}
void collect_relation_for_list(RelationObject* relation) {
    run_hook(add_to_relation_list_hook, relation);
}
void collect_layout_for_list(LayoutObject* layout) {
    run_hook(add_to_layout_list_hook, layout);
}

// This clears the file tree along with the project and obsolete counters in counting and the
// search counts.
void reset_model_state() {
    reset_file_tree();
    file_action_choice = FileAction::None;
    files_without_script_text = 0;
    reset_kind_totals();
    obsolete_kind_count = 0;
    reset_search_counts();
}

namespace {
// The reset of this file's program-wide values, run by `reset_program_state`.
[[maybe_unused]] const bool state_reset_registered =
    register_state_reset(StateLayer::model, reset_model_state);
} // namespace

} // namespace qv

#pragma once
/// \file
/// The per-file dispatcher and the visit functions that feed the list pages.
///
/// `do_file_action` visits the file records as `walk_files` does and acts on `file_action_choice`
/// (`FileAction`): write the file's object lists, count the files without script text, list them
/// on standard output, or write the detail pages of each kind whose output flag is on. The page
/// writers belong to later layers; they are reached through hooks that stay null (doing nothing)
/// until bound.

namespace qv {

struct FmpFile;
struct ScriptObject;
struct FieldObject;
struct RelationObject;
struct LayoutObject;

/// The per-file actions, under the numbers the run log shows for an unknown one.
enum class FileAction : int {
    None = 0,
    WriteObjectLists = 8,
    CountFilesWithoutScriptText = 9,
    ListFilesWithoutScriptText = 10,
    WriteDetailPages = 25,
};

extern FileAction file_action_choice;
extern int files_without_script_text;

// Hooks into the page writers; null means "not built": the step is passed over.
extern void (*write_object_lists_hook)(FmpFile*);
extern void (*write_script_details_hook)(ScriptObject*);
extern void (*write_field_details_hook)(FieldObject*);
extern void (*write_relation_details_hook)(RelationObject*);
extern void (*write_layout_details_hook)(LayoutObject*);
extern void (*add_to_script_list_hook)(ScriptObject*);
extern void (*add_to_field_list_hook)(FieldObject*);
extern void (*add_to_relation_list_hook)(RelationObject*);
extern void (*add_to_layout_list_hook)(LayoutObject*);

void do_file_action(FmpFile* root);
/// `files_without_script_text` = 0, choice 9, then the dispatcher over the file tree. Prints
/// nothing.
void count_files_without_script_text();
/// Choice 10 over the file tree, then one more line end on standard output.
void list_files_without_script_text();

void collect_script_for_list(ScriptObject* script);
void collect_nonseparator_script_for_list(ScriptObject* script);
void collect_field_for_list(FieldObject* field);
void collect_relation_for_list(RelationObject* relation);
void collect_layout_for_list(LayoutObject* layout);

/// Sets every program-wide value of the object model back to its start (frees the file tree,
/// clears the search counters, unbinds no hook): the model's part of `reset_program_state`.
void reset_model_state();

} // namespace qv

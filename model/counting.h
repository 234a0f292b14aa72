#pragma once
/// \file
/// Reference counting after pass 2, the obsolete-object tests and per-file figures. Counting
/// assigns (never adds) each object's totals from the sizes of its used-by sets and uses-lists, so
/// running it twice changes nothing.

namespace qv {

struct FmpFile;
struct ScriptObject;
struct FieldObject;
struct RelationObject;
struct LayoutObject;

void count_script_refs(ScriptObject* script);
void count_field_refs(FieldObject* field);
void count_relation_refs(RelationObject* relation);
void count_layout_refs(LayoutObject* layout);
/// Counts every script, field, relationship and layout of the file, in that order.
void count_file_references(FmpFile* file);

bool is_obsolete_script(const ScriptObject& script); ///< used by none and sets nothing
bool is_obsolete_field(const FieldObject& field);    ///< used by none and set by none
bool is_obsolete_relation(const RelationObject& relation);
bool is_obsolete_layout(const LayoutObject& layout);

/// Whether an object counts as obsolete in the per-file figures: the tests above, except that a
/// separator script never counts.
bool counts_as_obsolete(const ScriptObject& script);
bool counts_as_obsolete(const FieldObject& field);
bool counts_as_obsolete(const RelationObject& relation);
bool counts_as_obsolete(const LayoutObject& layout);
/// The number of the file's objects of all four kinds that count as obsolete.
int obsolete_objects_in_file(const FmpFile& file);
/// Stores `obsolete_objects_in_file` in `file->obsolete_count`; `obsolete_kind_count` is 0 before
/// and after.
void count_file_obsolete(FmpFile* file);
/// Visitors that add one to `obsolete_kind_count` for an object that counts as obsolete.
void count_obsolete_script(ScriptObject* script);
void count_obsolete_field(FieldObject* field);
void count_obsolete_relation(RelationObject* relation);
void count_obsolete_layout(LayoutObject* layout);

/// SCR_ERR occurrences of the file.
int file_fatal_error_count(const FmpFile* file);
/// Occurrences of categories 3 to 14 of the file.
int file_warning_count(const FmpFile* file);
/// Over every other file's row: `references` = sum of kinds 0, 1, 2, 4, 6 and 9; `files` = rows
/// with a non-zero sum.
void sum_other_file_dependencies(const FmpFile* file, int& references, int& files);
/// Sum of one kind over every row but the file's own.
int dependency_column_total(const FmpFile* file, int kind);

/// Fields, relationships, layouts and fields on layouts over the project, summed by the outputs.
extern int project_totals[4];
/// Scratch counter of the obsolete-object visits.
extern int obsolete_kind_count;
void reset_kind_totals();

} // namespace qv

#pragma once
/// \file
/// Registration of uses, "A uses B": A's uses-list gets B, B's used-by set gets A, and uses across
/// files count in the dependency matrices (see model/fmp_file.h for the kinds). Repeated calls keep
/// lists and sets unchanged; the matrices count every call except for script calls, which count
/// once per calling/called pair.

namespace qv {

struct ScriptObject;
struct FieldObject;
struct RelationObject;
struct LayoutObject;

void register_calc_field_use(FieldObject* a, FieldObject* b);        ///< kinds 10 and 2
void register_relationship_field(RelationObject* a, FieldObject* b); ///< kind 4; no uses-list
void register_layout_field(LayoutObject* a, FieldObject* b);         ///< kinds 12 and 6
void register_script_field_use(ScriptObject* a, FieldObject* b);     ///< kinds 8 and 1
/// Kinds 9 and 3; does nothing unless `a` is a script and `b` a field.
void register_script_field_set(ScriptObject* a, FieldObject* b);
void register_field_relationship(FieldObject* a, RelationObject* b);
void register_script_relationship(ScriptObject* a, RelationObject* b);
void register_layout_relationship(LayoutObject* a, RelationObject* b);
/// Kind 7 when the call is new in A's list, kind 0 when A is new in B's callers.
void register_script_call(ScriptObject* a, ScriptObject* b);
void register_layout_script(LayoutObject* a, ScriptObject* b); ///< kinds 13 and 5
void register_script_layout(ScriptObject* a, LayoutObject* b);

/// While one lives on a thread, the used-by side of every use that thread registers outside a
/// reading task (B's set and the count in B's file's matrix) is queued and entered a few hundred
/// at a time, in the order of registration, so that the sets' memory can be loaded ahead; the last
/// ones are entered when the outermost batch ends. Meanwhile nothing may read a used-by set or a
/// dependency matrix.
class UseBatch {
  public:
    UseBatch();
    ~UseBatch();
    UseBatch(const UseBatch&) = delete;
    UseBatch& operator=(const UseBatch&) = delete;
};

} // namespace qv

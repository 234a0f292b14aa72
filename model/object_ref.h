#pragma once
/// \file
/// `ObjectRef`: one `Reference` element of a design report while it is read, and once resolved the
/// file and the object it points to. At most one of the four targets is set after a resolution, the
/// one matching `ref_type`; clearing keeps `target_file`.

#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

struct FmpFile;
struct ScriptObject;
struct FieldObject;
struct RelationObject;
struct LayoutObject;

enum RefType : int {
    NO_REF = 0,
    FUNCTION_REF = 1,
    FIELD_REF = 2,
    RELATIONSHIP_REF = 3,
    LAYOUT_REF = 4,
    SCRIPT_REF = 5,
    TABLE_REF = 6,
    VALUELIST_REF = 7,
};

struct ObjectRef {
    int ref_type = NO_REF;
    std::string Name;
    std::int64_t ID = 0;
    std::string FileName;
    std::string RelationshipName;
    FieldObject* field_node = nullptr;
    RelationObject* relation_node = nullptr;
    ScriptObject* script_node = nullptr;
    LayoutObject* layout_node = nullptr;
    FmpFile* target_file = nullptr;
};

/// Type 0, ID 0, empty texts, no targets; `target_file` keeps its value.
void clear_object_ref(ObjectRef& ref);
/// Stores one child of a `Reference` element: "Type" (an unknown word is fatal error 812), "Name",
/// "FileName", "RelationshipName" (unchanged), "ID" (as a decimal number); other children change
/// nothing.
void set_reference_member(ObjectRef& ref, const std::string& child, std::string_view text);
/// The file a reference names by its FileName in the file tree's form (xml/file_names.h), as
/// `resolve_reference` finds it: `current` when the name equals current's byte for byte, else the
/// project's file of that name (case-blind), else none. Each thread keeps the last few names it
/// looked up, so that the file tree is searched only now and then.
FmpFile* file_named(std::string_view tree_name, FmpFile* current);
/// For a reader that looks ahead of the reference it reads: start loading what resolving a
/// FIELD_REF, LAYOUT_REF or SCRIPT_REF to `id` in `file` will read, in two steps: the index entry
/// of the ID, then (best a while later, once the entry has come) the object. Other types load
/// nothing; nothing else happens.
void prefetch_reference_entry(int ref_type, const FmpFile& file, std::int64_t id);
void prefetch_reference_target(int ref_type, const FmpFile& file, std::int64_t id);
/// Resolves `ref` while the report of `current` is read. The FileName is compared decoded
/// (xml/file_names.h): the target file is `current` when it equals its name, else the project's
/// file of that name (case-blind), else none (and no target). Then FIELD_REF, RELATIONSHIP_REF,
/// LAYOUT_REF or SCRIPT_REF is looked up in that file; a field found by ID under another name is no
/// target and warning-free error 816; any other type is fatal error 812.
void resolve_reference(ObjectRef& ref, FmpFile* current);

} // namespace qv

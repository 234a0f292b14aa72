#pragma once
/// \file
/// The four object trees of a file: `ScriptTree`, `FieldTree`, `RelationTree` and `LayoutTree`,
/// instances of the checked search tree holding the objects inline, each checked against its
/// kind's class code (model/object_kind.h).
///
/// Keys: the signed 64-bit ID for scripts, fields and layouts; for relationships the name, equal
/// only byte for byte but ordered case-blind, so names that differ only in letter case are distinct
/// relationships kept in insertion order and a look-up finds only the exact spelling.
/// Inserting a key equal to a stored object returns the stored object unchanged (FOUND).

#include "model/objects.h"

#include <cstdint>
#include <string>

namespace qv {

bool script_id_equal(const ScriptObject& key, const ScriptObject& stored);
bool script_id_less(const ScriptObject& key, const ScriptObject& stored);
bool field_id_equal(const FieldObject& key, const FieldObject& stored);
bool field_id_less(const FieldObject& key, const FieldObject& stored);
bool layout_id_equal(const LayoutObject& key, const LayoutObject& stored);
bool layout_id_less(const LayoutObject& key, const LayoutObject& stored);
bool relation_name_equal(const RelationObject& key, const RelationObject& stored);
/// Hash of a relationship name, agreeing with `relation_name_equal` (the exact bytes).
std::uint64_t name_hash(const std::string& name);
bool relation_name_less(const RelationObject& key, const RelationObject& stored);

template <class Object, int Code, bool (*Equal)(const Object&, const Object&),
          bool (*Less)(const Object&, const Object&)>
struct ObjectTreeTraits {
    using Payload = Object;
    static constexpr int class_code = Code;
    /// The error/warning recorders flag each category met in the tree's objects.
    static constexpr bool category_flags = true;
    static bool equal(const Object& key, const Object& stored) { return Equal(key, stored); }
    static bool less(const Object& key, const Object& stored) { return Less(key, stored); }
    /// The trees keyed by ID are also indexed by it, for look-ups by ID (containers/search_tree.h).
    static std::int64_t index_key(const Object& object) requires(Code != RELATION_CLASS) {
        return object.id;
    }
    /// The relationship tree is indexed by a hash of the exact name, for look-ups by name.
    static std::uint64_t index_hash(const Object& object) requires(Code == RELATION_CLASS) {
        return name_hash(object.name);
    }
};

using ScriptTree =
    SearchTree<ObjectTreeTraits<ScriptObject, SCRIPT_CLASS, script_id_equal, script_id_less>>;
using FieldTree =
    SearchTree<ObjectTreeTraits<FieldObject, FIELD_CLASS, field_id_equal, field_id_less>>;
using RelationTree = SearchTree<
    ObjectTreeTraits<RelationObject, RELATION_CLASS, relation_name_equal, relation_name_less>>;
using LayoutTree =
    SearchTree<ObjectTreeTraits<LayoutObject, LAYOUT_CLASS, layout_id_equal, layout_id_less>>;

/// Outcome of an insert or look-up: the status, the object in its node (null for NOT_FOUND) and the
/// node's serial (0 for NOT_FOUND).
template <class Object> struct ObjectFindResult {
    FindStatus status = FindStatus::NOT_FOUND;
    Object* node = nullptr;
    int serial = 0;
};

/// Find-or-insert: ADDED with a new node holding a copy of `key`, or FOUND with the stored object.
ObjectFindResult<ScriptObject> tree_insert_script(ScriptTree& tree, const ScriptObject& key);
ObjectFindResult<FieldObject> tree_insert_field(FieldTree& tree, const FieldObject& key);
ObjectFindResult<RelationObject> tree_insert_relation(RelationTree& tree,
                                                      const RelationObject& key);
ObjectFindResult<LayoutObject> tree_insert_layout(LayoutTree& tree, const LayoutObject& key);

/// The same, moving the key's texts into the new node instead of copying them.
ObjectFindResult<ScriptObject> tree_insert_script(ScriptTree& tree, ScriptObject&& key);
ObjectFindResult<FieldObject> tree_insert_field(FieldTree& tree, FieldObject&& key);
ObjectFindResult<RelationObject> tree_insert_relation(RelationTree& tree, RelationObject&& key);
ObjectFindResult<LayoutObject> tree_insert_layout(LayoutTree& tree, LayoutObject&& key);

/// Look-ups without insertion: FOUND with the object or NOT_FOUND; only the key member matters.
/// These and the shorthands below write nothing, not even the tree's search flags, so several
/// threads may look up in the same tree while none inserts.
ObjectFindResult<ScriptObject> find_script_node(const ScriptTree& tree, const ScriptObject& key);
ObjectFindResult<FieldObject> find_field_node(const FieldTree& tree, const FieldObject& key);
ObjectFindResult<RelationObject> find_relation_node(const RelationTree& tree,
                                                    const RelationObject& key);
ObjectFindResult<LayoutObject> find_layout_node(const LayoutTree& tree, const LayoutObject& key);

/// Shorthands for look-ups by key member alone (no key object is built); null when absent.
ScriptObject* find_script_by_id(const ScriptTree& tree, std::int64_t id);
FieldObject* find_field_by_id(const FieldTree& tree, std::int64_t id);
LayoutObject* find_layout_by_id(const LayoutTree& tree, std::int64_t id);
RelationObject* find_relation_by_name(const RelationTree& tree, const std::string& name);

/// Start loading the object a look-up by ID will soon give (its key, name and used-by sets), so
/// that the look-up finds it in the cache; nothing else happens, and an absent ID loads nothing.
void prefetch_script_by_id(const ScriptTree& tree, std::int64_t id);
void prefetch_field_by_id(const FieldTree& tree, std::int64_t id);
void prefetch_layout_by_id(const LayoutTree& tree, std::int64_t id);
/// The step before those, for a caller that looks further ahead: start loading the index entry
/// the prefetch above (and the look-up) will read. Nothing else happens.
void prefetch_script_index(const ScriptTree& tree, std::int64_t id);
void prefetch_field_index(const FieldTree& tree, std::int64_t id);
void prefetch_layout_index(const LayoutTree& tree, std::int64_t id);

/// In-order walk (ascending key order; ties in insertion order) calling `visit(Object*)` once for
/// each object. Any callable serves, so a walk can carry its own context (a stream, a counter)
/// instead of program-wide scratch values. The visit must not add objects to the tree it walks.
template <class Tree, class Visit> void walk_objects(const Tree& tree, Visit&& visit) {
    tree.walk([&visit](SearchTreeNode* node) { visit(&Tree::payload_of(node)); });
}

/// The same walks for function pointers, one per kind.
using ScriptVisit = void (*)(ScriptObject*);
using FieldVisit = void (*)(FieldObject*);
using RelationVisit = void (*)(RelationObject*);
using LayoutVisit = void (*)(LayoutObject*);
void walk_scripts(const ScriptTree& tree, ScriptVisit visit);
void walk_fields(const FieldTree& tree, FieldVisit visit);
void walk_relations(const RelationTree& tree, RelationVisit visit);
void walk_layouts(const LayoutTree& tree, LayoutVisit visit);

/// The tree of the object's file that holds it (its kind's tree; a relationship's master file's),
/// or null for an object without a file. The error/warning recorders set its category flags.
TreeCategoryFlags* object_tree_of(const ObjectNode* object);

/// The owning tree's node count (number of distinct objects of the kind in the file).
template <class Tree> int object_count(const Tree& tree) {
    return tree.node_count;
}

} // namespace qv

/*
 * Implements the look-ups, inserts, prefetches and walks declared for the four object trees, on
 * top of the search tree's find, insert, find_by, prefetch and walk. The key-object functions wrap
 * the tree's node result in an ObjectFindResult. The by-ID and by-name shorthands instead pass a
 * probe holding only the key member, and its comparisons reuse the same key orders as the record
 * orders, so both routes find the same object. The prefetch functions use those probes to warm the
 * index entry and then the node. object_tree_of maps an object's class code back to the matching
 * tree of its file.
 */
#include "model/object_trees.h"

#include "diagnostics/text_utilities.h"
#include "model/fmp_file.h"
#include "model/kind_trees.h"

#include <functional>
#include <optional>
#include <utility>

namespace qv {

namespace {

// The key orders of the trees, on the key members alone; the record orders below and the look-up
// probes both use them, so a probe finds exactly what a key object would.
bool id_equal(std::int64_t key, std::int64_t stored) {
    return key == stored;
}
bool id_less(std::int64_t key, std::int64_t stored) {
    return key < stored;
}
bool name_equal(const std::string& key, const std::string& stored) {
    return key == stored;
}
bool name_less(const std::string& key, const std::string& stored) {
    return less_nocase_impl(key, stored);
}

// A probe for find_by and the prefetches. before and after place the key against a stored object
// in both directions, and equal confirms a hit. index_key must match the traits' index_key, the
// object's id, so the index reaches the same entry a key object would.
template <class Object> struct IdProbe {
    std::int64_t id;
    bool equal(const Object& stored) const { return id_equal(id, stored.id); }
    bool before(const Object& stored) const { return id_less(id, stored.id); }
    bool after(const Object& stored) const { return id_less(stored.id, id); }
    std::int64_t index_key() const { return id; }
};

// Holds the name by reference, so it must not outlive the string it was made from; each use here
// ends within one call. index_hash must agree with the traits' index_hash, which hashes the same
// exact bytes through name_hash, or a stored name would be missed in the index.
struct NameProbe {
    const std::string& name;
    std::uint64_t index_hash() const { return name_hash(name); }
    bool equal(const RelationObject& stored) const { return name_equal(name, stored.name); }
    // before and after are case-blind while equal is exact, exactly as relation_name_less and
    // relation_name_equal.
    bool before(const RelationObject& stored) const { return name_less(name, stored.name); }
    bool after(const RelationObject& stored) const { return name_less(stored.name, name); }
};

} // namespace

bool script_id_equal(const ScriptObject& key, const ScriptObject& stored) {
    return id_equal(key.id, stored.id);
}
bool script_id_less(const ScriptObject& key, const ScriptObject& stored) {
    return id_less(key.id, stored.id);
}
bool field_id_equal(const FieldObject& key, const FieldObject& stored) {
    return id_equal(key.id, stored.id);
}
bool field_id_less(const FieldObject& key, const FieldObject& stored) {
    return id_less(key.id, stored.id);
}
bool layout_id_equal(const LayoutObject& key, const LayoutObject& stored) {
    return id_equal(key.id, stored.id);
}
bool layout_id_less(const LayoutObject& key, const LayoutObject& stored) {
    return id_less(key.id, stored.id);
}
// Hashes every byte of the name, including letter case, so equal names always hash alike, as exact
// equality requires.
std::uint64_t name_hash(const std::string& name) {
    return std::hash<std::string>{}(name);
}

bool relation_name_equal(const RelationObject& key, const RelationObject& stored) {
    return name_equal(key.name, stored.name);
}
bool relation_name_less(const RelationObject& key, const RelationObject& stored) {
    return name_less(key.name, stored.name);
}

namespace {

// Converts the tree's node result into a pointer to the payload inside the node. A null node gives
// a null object and serial 0, and the status passes through unchanged.
template <class Tree>
ObjectFindResult<typename Tree::Payload> to_object_result(typename Tree::Result found) {
    if (found.node == nullptr)
        return {found.status, nullptr, 0};
    return {found.status, &found.node->payload, found.node->serial};
}

template <class Tree>
ObjectFindResult<typename Tree::Payload> insert_object(Tree& tree,
                                                       const typename Tree::Payload& key) {
    return to_object_result<Tree>(tree.insert(key));
}

// This overload keeps the key an rvalue, so the tree's insert can move it into the new node
// instead of copying it.
template <class Tree>
ObjectFindResult<typename Tree::Payload> insert_object(Tree& tree, typename Tree::Payload&& key) {
    return to_object_result<Tree>(tree.insert(std::move(key)));
}

template <class Tree>
ObjectFindResult<typename Tree::Payload> find_object(const Tree& tree,
                                                     const typename Tree::Payload& key) {
    return to_object_result<Tree>(tree.find(key));
}

} // namespace

ObjectFindResult<ScriptObject> tree_insert_script(ScriptTree& tree, const ScriptObject& key) {
    return insert_object(tree, key);
}
ObjectFindResult<FieldObject> tree_insert_field(FieldTree& tree, const FieldObject& key) {
    return insert_object(tree, key);
}
ObjectFindResult<RelationObject> tree_insert_relation(RelationTree& tree,
                                                      const RelationObject& key) {
    return insert_object(tree, key);
}
ObjectFindResult<LayoutObject> tree_insert_layout(LayoutTree& tree, const LayoutObject& key) {
    return insert_object(tree, key);
}

ObjectFindResult<ScriptObject> tree_insert_script(ScriptTree& tree, ScriptObject&& key) {
    return insert_object(tree, std::move(key));
}
ObjectFindResult<FieldObject> tree_insert_field(FieldTree& tree, FieldObject&& key) {
    return insert_object(tree, std::move(key));
}
ObjectFindResult<RelationObject> tree_insert_relation(RelationTree& tree, RelationObject&& key) {
    return insert_object(tree, std::move(key));
}
ObjectFindResult<LayoutObject> tree_insert_layout(LayoutTree& tree, LayoutObject&& key) {
    return insert_object(tree, std::move(key));
}

ObjectFindResult<ScriptObject> find_script_node(const ScriptTree& tree, const ScriptObject& key) {
    return find_object(tree, key);
}
ObjectFindResult<FieldObject> find_field_node(const FieldTree& tree, const FieldObject& key) {
    return find_object(tree, key);
}
ObjectFindResult<RelationObject> find_relation_node(const RelationTree& tree,
                                                    const RelationObject& key) {
    return find_object(tree, key);
}
ObjectFindResult<LayoutObject> find_layout_node(const LayoutTree& tree, const LayoutObject& key) {
    return find_object(tree, key);
}

ScriptObject* find_script_by_id(const ScriptTree& tree, std::int64_t id) {
    // The status is dropped. The null node that to_object_result gives for an absent ID becomes
    // the null return.
    return to_object_result<ScriptTree>(tree.find_by(IdProbe<ScriptObject>{id})).node;
}
FieldObject* find_field_by_id(const FieldTree& tree, std::int64_t id) {
    return to_object_result<FieldTree>(tree.find_by(IdProbe<FieldObject>{id})).node;
}
LayoutObject* find_layout_by_id(const LayoutTree& tree, std::int64_t id) {
    return to_object_result<LayoutTree>(tree.find_by(IdProbe<LayoutObject>{id})).node;
}
RelationObject* find_relation_by_name(const RelationTree& tree, const std::string& name) {
    return to_object_result<RelationTree>(tree.find_by(NameProbe{name})).node;
}

namespace {
// Starts loading one byte's cache line.
void load_line(const void* at) {
    // __builtin_prefetch is a GCC/Clang hint: it starts the load, returns without waiting and
    // changes no value.
    __builtin_prefetch(at);
}
// The lines of an object a reference reads first: the node's header, the class code, name, file
// and ID at the front of the object.
template <class Node> void load_front(const Node* node) {
    // Two lines are loaded: the node's start, and the payload's id, which may lie on another cache
    // line than the header.
    load_line(node);
    load_line(&node->payload.id);
}
} // namespace

void prefetch_script_by_id(const ScriptTree& tree, std::int64_t id) {
    // The callback runs only for a node the probe finds. Besides the front lines it loads the
    // script_callers set; the field version loads two sets and the layout version one.
    tree.prefetch_by(IdProbe<ScriptObject>{id}, [](const ScriptTree::Node* node) {
        load_front(node);
        load_line(&node->payload.script_callers);
    });
}
void prefetch_field_by_id(const FieldTree& tree, std::int64_t id) {
    tree.prefetch_by(IdProbe<FieldObject>{id}, [](const FieldTree::Node* node) {
        load_front(node);
        load_line(&node->payload.field_calc_users);
        load_line(&node->payload.field_script_setters);
    });
}
void prefetch_layout_by_id(const LayoutTree& tree, std::int64_t id) {
    tree.prefetch_by(IdProbe<LayoutObject>{id}, [](const LayoutTree::Node* node) {
        load_front(node);
        load_line(&node->payload.layout_script_users);
    });
}

// Loads only the index entry for the ID, not the node. A later prefetch_script_by_id or look-up
// then reads that entry.
void prefetch_script_index(const ScriptTree& tree, std::int64_t id) {
    tree.prefetch_index_entry_by(IdProbe<ScriptObject>{id});
}
void prefetch_field_index(const FieldTree& tree, std::int64_t id) {
    tree.prefetch_index_entry_by(IdProbe<FieldObject>{id});
}
void prefetch_layout_index(const LayoutTree& tree, std::int64_t id) {
    tree.prefetch_index_entry_by(IdProbe<LayoutObject>{id});
}

// The function pointer serves as walk_objects' callable, so each script is visited once in
// ascending key order.
void walk_scripts(const ScriptTree& tree, ScriptVisit visit) {
    walk_objects(tree, visit);
}
void walk_fields(const FieldTree& tree, FieldVisit visit) {
    walk_objects(tree, visit);
}
void walk_relations(const RelationTree& tree, RelationVisit visit) {
    walk_objects(tree, visit);
}
void walk_layouts(const LayoutTree& tree, LayoutVisit visit) {
    walk_objects(tree, visit);
}

TreeCategoryFlags* object_tree_of(const ObjectNode* object) {
    // An object without a file has no tree to return.
    if (object == nullptr || object->file == nullptr)
        return nullptr;
    const std::optional<ObjectKind> kind = kind_of_class_code(object->class_code);
    // A class code that names no kind gives null instead of a tree.
    if (!kind)
        return nullptr;
    FmpFile& file = *object->file;
    // with_object_kind calls the lambda with the traits of that kind. The traits' static member
    // pointer `tree` selects which of the file's trees is returned. For a relationship the file is
    // the master passed to its constructor.
    return with_object_kind(*kind, [&file](auto traits) -> TreeCategoryFlags* {
        return &(file.*decltype(traits)::tree);
    });
}

} // namespace qv

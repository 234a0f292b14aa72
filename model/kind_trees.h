#pragma once
/// \file
/// The per-file facts of each object kind, completing the table of model/object_kind.h with what
/// names members of `FmpFile`: the kind's record type, its tree, the file's detail-page switch of
/// the kind, and a walk of the tree that takes any callable.
///
/// `KindTraits<K>` gives them at compile time; `with_object_kind` turns a run-time kind into a
/// call of a generic lambda with `KindTraits<K>`, so code that differs between the kinds only in
/// these facts is written once:
///
///     with_object_kind(kind, [&](auto traits) { walk_kind(traits, file, visit); });

#include "model/fmp_file.h"
#include "model/object_kind.h"
#include "model/object_trees.h"

#include <utility>

namespace qv {

template <ObjectKind K> struct KindTraits;

template <> struct KindTraits<ObjectKind::Script> {
    static constexpr ObjectKind kind = ObjectKind::Script;
    using Object = ScriptObject;
    using Tree = ScriptTree;
    static constexpr Tree FmpFile::*tree = &FmpFile::script_tree;
    static constexpr bool FmpFile::*output = &FmpFile::script_output;
};
template <> struct KindTraits<ObjectKind::Field> {
    static constexpr ObjectKind kind = ObjectKind::Field;
    using Object = FieldObject;
    using Tree = FieldTree;
    static constexpr Tree FmpFile::*tree = &FmpFile::field_tree;
    static constexpr bool FmpFile::*output = &FmpFile::field_output;
};
template <> struct KindTraits<ObjectKind::Relation> {
    static constexpr ObjectKind kind = ObjectKind::Relation;
    using Object = RelationObject;
    using Tree = RelationTree;
    static constexpr Tree FmpFile::*tree = &FmpFile::relation_tree;
    static constexpr bool FmpFile::*output = &FmpFile::relation_output;
};
template <> struct KindTraits<ObjectKind::Layout> {
    static constexpr ObjectKind kind = ObjectKind::Layout;
    using Object = LayoutObject;
    using Tree = LayoutTree;
    static constexpr Tree FmpFile::*tree = &FmpFile::layout_tree;
    static constexpr bool FmpFile::*output = &FmpFile::layout_output;
};

// Each tree is checked against the class code the table gives its kind.
static_assert(KindTraits<ObjectKind::Script>::Tree::class_code == SCRIPT_CLASS);
static_assert(KindTraits<ObjectKind::Field>::Tree::class_code == FIELD_CLASS);
static_assert(KindTraits<ObjectKind::Relation>::Tree::class_code == RELATION_CLASS);
static_assert(KindTraits<ObjectKind::Layout>::Tree::class_code == LAYOUT_CLASS);

/// Calls `f(KindTraits<kind>{})` and returns its result.
template <class F> decltype(auto) with_object_kind(ObjectKind kind, F&& f) {
    switch (kind) {
    case ObjectKind::Script:
        return std::forward<F>(f)(KindTraits<ObjectKind::Script>{});
    case ObjectKind::Field:
        return std::forward<F>(f)(KindTraits<ObjectKind::Field>{});
    case ObjectKind::Relation:
        return std::forward<F>(f)(KindTraits<ObjectKind::Relation>{});
    case ObjectKind::Layout:
        break;
    }
    return std::forward<F>(f)(KindTraits<ObjectKind::Layout>{});
}

/// The file's tree of the kind.
template <ObjectKind K> auto& kind_tree(FmpFile& file) {
    return file.*KindTraits<K>::tree;
}
template <ObjectKind K> const auto& kind_tree(const FmpFile& file) {
    return file.*KindTraits<K>::tree;
}

/// The file's detail-page switch of the kind.
inline bool kind_output(const FmpFile& file, ObjectKind kind) {
    return with_object_kind(kind, [&](auto traits) { return file.*decltype(traits)::output; });
}

/// Walks the file's tree of kind K in key order, calling `visit(Object*)` for each object.
template <ObjectKind K, class Visit> void walk_kind(const FmpFile& file, Visit&& visit) {
    walk_objects(kind_tree<K>(file), std::forward<Visit>(visit));
}

} // namespace qv

#pragma once
/// \file
/// The four object kinds (scripts, fields, relationships, layouts) and every fact that tells them
/// apart by table alone, in one constant table: the class code of the kind's records and tree, the
/// kind index of the page framework, the page letter, the kind word, the folder of the kind's
/// pages, the words of the run log and "Objects.xml", the placeholder page that stands in for
/// detail pages not written, and the list pages with their sort keys.
///
/// Layer: model/, the lowest folder whose code tells kinds apart (the records carry the class
/// code). The header needs only the standard library, so every folder from model/ up includes it;
/// the facts that name a file's members (the kind's tree, its walk and its detail-page switch) are
/// in model/kind_trees.h, next to the file record.
///
/// Two numberings exist and both are kept: the class codes 111, 222, 333, 444 of the object
/// records, and the kind index 0 Relation, 1 Field, 2 Script, 3 Layout (the order of `kind_names`)
/// that the frameset, list-page head and navigation writers take. `ObjectKind` is neither; convert
/// with the table, never with literals.

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace qv {

enum class ObjectKind { Script, Field, Relation, Layout };

/// The kinds in the order the report writes them (framesets, detail pages, log).
inline constexpr std::array<ObjectKind, 4> all_object_kinds = {
    ObjectKind::Script, ObjectKind::Field, ObjectKind::Relation, ObjectKind::Layout};

/// One list page of a kind: its file-name suffix (after "f" and the file number) and the key its
/// rows are sorted by. Index = the page's head mode; entry 0 is the custom-order page, which the
/// kind's frameset shows first.
struct ListPage {
    std::string_view suffix;
    int sort_key;
};

struct KindFacts {
    ObjectKind kind;
    int class_code;               ///< of the kind's records and of its tree
    int kind_index;               ///< 0 Relation, 1 Field, 2 Script, 3 Layout
    std::string_view letter;      ///< in page stems: "S", "F", "R", "L"
    std::string_view word;        ///< "Script", "Field", "Relation", "Layout"
    std::string_view folder;      ///< of the kind's list and detail pages in "Details/File_<n>/"
    std::string_view lower_word;  ///< "script", ...: run log and "Objects.xml" type
    std::string_view plural_word; ///< "scripts", ...: progress counter of the detail pages
    std::string_view placeholder_page; ///< in "Details/html", shown when detail pages are off
    std::span<const ListPage> list_pages;
};

namespace kind_detail {
inline constexpr std::array<ListPage, 7> script_lists = {{
    {"_Scripts_Custom.html", 0},
    {"_Scripts_Err.html", 1},
    {"_Scripts_UsedBy.html", 2},
    {"_Scripts_Uses.html", 3},
    {"_Scripts_Sets.html", 4},
    {"_Scripts_ID.html", 5},
    {"_Scripts_Name.html", 6},
}};
inline constexpr std::array<ListPage, 9> field_lists = {{
    {"_Fields_Custom.html", 0},
    {"_Fields_Err.html", 1},
    {"_Fields_UsedBy.html", 2},
    {"_Fields_Uses.html", 3},
    {"_Fields_GTL.html", 7},
    {"_Fields_SetBy.html", 8},
    {"_Fields_Type.html", 9},
    {"_Fields_ID.html", 5},
    {"_Fields_Name.html", 6},
}};
inline constexpr std::array<ListPage, 6> relation_lists = {{
    {"_Relations_Custom.html", 0},
    {"_Relations_Err.html", 1},
    {"_Relations_UsedBy.html", 2},
    {"_Relations_ID.html", 5},
    {"_Relations_Name.html", 6},
    {"_Relations_RFile.html", 10},
}};
inline constexpr std::array<ListPage, 6> layout_lists = {{
    {"_Layouts_Custom.html", 0},
    {"_Layouts_Err.html", 1},
    {"_Layouts_UsedBy.html", 2},
    {"_Layouts_Uses.html", 3},
    {"_Layouts_ID.html", 5},
    {"_Layouts_Name.html", 6},
}};
} // namespace kind_detail

/// The table, indexed by `ObjectKind`.
inline constexpr std::array<KindFacts, 4> object_kind_table = {{
    {ObjectKind::Script, 111, 2, "S", "Script", "Script", "script", "scripts",
     "DummyScriptFrameset.html", kind_detail::script_lists},
    {ObjectKind::Field, 222, 1, "F", "Field", "Field", "field", "fields", "DummyFieldFrameset.html",
     kind_detail::field_lists},
    {ObjectKind::Relation, 333, 0, "R", "Relation", "Relation", "relation", "relationships",
     "DummyRelationFrameset.html", kind_detail::relation_lists},
    {ObjectKind::Layout, 444, 3, "L", "Layout", "Layout", "layout", "layouts",
     "DummyLayoutFrameset.html", kind_detail::layout_lists},
}};

constexpr const KindFacts& kind_facts(ObjectKind kind) {
    return object_kind_table[static_cast<std::size_t>(kind)];
}
constexpr int class_code_of(ObjectKind kind) {
    return kind_facts(kind).class_code;
}
constexpr int kind_index_of(ObjectKind kind) {
    return kind_facts(kind).kind_index;
}

/// The kind whose records carry `class_code`; none for any other code.
constexpr std::optional<ObjectKind> kind_of_class_code(int class_code) {
    for (const KindFacts& facts : object_kind_table)
        if (facts.class_code == class_code)
            return facts.kind;
    return std::nullopt;
}
/// The kind numbered `kind_index` in `kind_names`; none outside 0 to 3.
constexpr std::optional<ObjectKind> kind_of_index(int kind_index) {
    for (const KindFacts& facts : object_kind_table)
        if (facts.kind_index == kind_index)
            return facts.kind;
    return std::nullopt;
}

/// The class codes under the names the records and trees use.
inline constexpr int SCRIPT_CLASS = class_code_of(ObjectKind::Script);
inline constexpr int FIELD_CLASS = class_code_of(ObjectKind::Field);
inline constexpr int RELATION_CLASS = class_code_of(ObjectKind::Relation);
inline constexpr int LAYOUT_CLASS = class_code_of(ObjectKind::Layout);

/// The kind indices under their program-wide names.
inline constexpr int RELATION_KIND = kind_index_of(ObjectKind::Relation);
inline constexpr int FIELD_KIND = kind_index_of(ObjectKind::Field);
inline constexpr int SCRIPT_KIND = kind_index_of(ObjectKind::Script);
inline constexpr int LAYOUT_KIND = kind_index_of(ObjectKind::Layout);

/// Kind words by kind index: "Relation", "Field", "Script", "Layout".
inline constexpr std::array<std::string_view, 4> kind_names = [] {
    std::array<std::string_view, 4> names{};
    for (const KindFacts& facts : object_kind_table)
        names[static_cast<std::size_t>(facts.kind_index)] = facts.word;
    return names;
}();

// The table is indexed by the enumeration; a row out of place would mix two kinds' facts.
static_assert([] {
    for (std::size_t i = 0; i < object_kind_table.size(); ++i)
        if (static_cast<std::size_t>(object_kind_table[i].kind) != i)
            return false;
    return true;
}());

} // namespace qv

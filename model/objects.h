#pragma once
/// \file
/// The four kinds of model object (scripts, fields, relationships, layouts), the sets and lists
/// they own, and the object trees that hold them.
///
/// Identity: an object lives inline in the node of its file's object tree; nodes are never moved or
/// freed while the model lives, so a pointer to the object (`ObjectNode*`, or the kind's own type)
/// is the object's identity everywhere: uses-lists, used-by sets, resolved references, page
/// writers. `ObjectNode` is the block the four kinds share, and it begins with the class code of
/// the tree that holds the object (model/object_kind.h), which the node tests read.
///
/// Sets and lists (model/owned.h): an object's used-by sets sit in place in the object, each a
/// two-word header, empty until its first entry. Its uses-lists, which most objects leave empty,
/// are absent until their first entry and cost one pointer each until then; an absent list reads
/// as empty.
///
/// Copying: an object is copied member by member into its new node. A key object holds only empty
/// sets and no list (every constructor leaves them so), and a copy starts with empty sets and
/// without lists (`Owned`).

#include "containers/lazy_array.h"
#include "containers/search_tree.h"
#include "containers/unique_list.h"
#include "model/object_kind.h"
#include "model/owned.h"
#include "model/term_hits.h"
#include "model/text_with_default.h"
#include "settings/categories.h"
#include "settings/project_settings.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace qv {

struct FmpFile;
struct ObjectNode;
struct ScriptObject;
struct FieldObject;
struct RelationObject;
struct LayoutObject;

// ---- Used-by sets
// ---------------------------------------------------------------------------------

/// Key of every used-by set: the file that orders the entry (in the two script sets the referrer's
/// own file, so that entries of different files are placed without reading the referrers) and the
/// referring object. Equality is the identity of `referrer`. `other_file()` is used by the two
/// script sets only: the referrer lies in another file than the script holding the set. The key
/// keeps a copy of the referrer's ID (IDs never change), so placing an entry in a set reads no
/// other referrer.
///
/// A set holds one key per entry, and a model holds millions of entries: the flag shares the word
/// of the file pointer (its lowest bit, always clear in a file record's address), so a key is three
/// words and a set node 56 bytes instead of 64.
struct RefKey {
    RefKey() = default;
    RefKey(FmpFile* ordering_file, ObjectNode* referring_object, bool in_other_file = false);

    FmpFile* file_record() const {
        return reinterpret_cast<FmpFile*>(file_bits_ & ~std::uintptr_t{1});
    }
    bool other_file() const { return (file_bits_ & 1U) != 0; }

    ObjectNode* referrer = nullptr;
    std::int64_t referrer_id = 0; ///< `referrer->id`; 0 without a referrer

  private:
    std::uintptr_t file_bits_ = 0; ///< the file record's address, `other_file` in the lowest bit
};
static_assert(sizeof(RefKey) == 3 * sizeof(void*));

bool ref_key_equal(const RefKey& key, const RefKey& stored);
/// Listed name of `file_record` (case-blind), then the referrer's ID: the five field sets and the
/// three relationship sets.
bool file_then_id_less(const RefKey& key, const RefKey& stored);
/// The referrer's ID alone: `layout_script_users`.
bool layout_script_users_less(const RefKey& key, const RefKey& stored);
/// Own file before other files, then the referrers' own files (case-blind; `file_record`), then
/// their names (case-blind): `script_callers` and `script_button_layouts`.
bool script_callers_less(const RefKey& key, const RefKey& stored);
inline bool script_button_layouts_less(const RefKey& key, const RefKey& stored) {
    return script_callers_less(key, stored);
}

template <int Code, bool (*Less)(const RefKey&, const RefKey&)> struct RefSetTraits {
    using Payload = RefKey;
    static constexpr int class_code = Code;
    static bool equal(const RefKey& key, const RefKey& stored) {
        return ref_key_equal(key, stored);
    }
    static bool less(const RefKey& key, const RefKey& stored) { return Less(key, stored); }
};

using FieldScriptUsers = SearchTree<RefSetTraits<2221, file_then_id_less>>;
using FieldCalcUsers = SearchTree<RefSetTraits<2223, file_then_id_less>>;
using FieldRelationUsers = SearchTree<RefSetTraits<2224, file_then_id_less>>;
using FieldLayoutUsers = SearchTree<RefSetTraits<2225, file_then_id_less>>;
using FieldScriptSetters = SearchTree<RefSetTraits<2226, file_then_id_less>>;
using RelationScriptUsers = SearchTree<RefSetTraits<3331, file_then_id_less>>;
using RelationFieldUsers = SearchTree<RefSetTraits<3332, file_then_id_less>>;
using RelationLayoutUsers = SearchTree<RefSetTraits<3333, file_then_id_less>>;
using LayoutScriptUsers = SearchTree<RefSetTraits<4441, layout_script_users_less>>;
using ScriptCallers = SearchTree<RefSetTraits<1111, script_callers_less>>;
using ScriptButtonLayouts = SearchTree<RefSetTraits<11115, script_button_layouts_less>>;

// Every used-by set has this node.
static_assert(sizeof(FieldCalcUsers::Node) == 56,
              "a used-by set node is a four-word header and a three-word key");
// Each set is held in place in its object: registration takes a set's address without reading
// the object.
static_assert(sizeof(Owned<FieldCalcUsers>) == sizeof(FieldCalcUsers));
static_assert(sizeof(Owned<ScriptCallers>) == sizeof(ScriptCallers));

// ---- Lists
// ------------------------------------------------------------------------------------------

/// One row of a layout's fields-on-layout list. A member pointer is null when the reference names
/// no relationship (or one the layout's file does not hold) or a field not found; its text then
/// says why.
struct LayoutFieldEntry {
    RelationObject* relation = nullptr;
    TextWithDefault<NoText> relation_text;
    FieldObject* field = nullptr;
    TextWithDefault<NoText> field_text;
};
/// Both pointers equal and, where a pointer is null, the text beside it equal too.
bool id_or_name_pair_equal(const LayoutFieldEntry& stored, const LayoutFieldEntry& added);

/// The value of an `ew_entries` list: category (always SCR_ERR) and the missing-object marker index
/// 0 to 3, or 999 for any other fatal error.
struct FatalErrorEntry {
    int category = 0;
    int code = 0;
};
bool fatal_error_entry_equal(const FatalErrorEntry& stored, const FatalErrorEntry& added);

template <class V> bool same_value(const V& stored, const V& added) {
    return stored == added;
}
template <class V> std::size_t hash_value(const V& value) {
    return std::hash<V>{}(value);
}
std::size_t hash_layout_field_entry(const LayoutFieldEntry& entry);

/// List traits: the equality (stored value first) and a hash that agrees with it.
template <class V, bool (*Equal)(const V&, const V&), std::size_t (*Hash)(const V&)>
struct ListTraits {
    using Value = V;
    static bool equal(const V& stored, const V& added) { return Equal(stored, added); }
    static std::size_t hash(const V& value) { return Hash(value); }
};
template <class V> using NodeListTraits = ListTraits<V, same_value<V>, hash_value<V>>;

/// Duplicates kept, so no equality is ever asked and no hash is needed.
struct EwEntryTraits {
    using Value = FatalErrorEntry;
    static bool equal(const FatalErrorEntry& stored, const FatalErrorEntry& added) {
        return fatal_error_entry_equal(stored, added);
    }
};

using ScriptCalls = UniqueList<NodeListTraits<ScriptObject*>>;
using ScriptLayouts = UniqueList<NodeListTraits<LayoutObject*>>;
// A uses-list holds the objects used; its owner is the object that holds the list.
using ScriptUsedFields = UniqueList<NodeListTraits<FieldObject*>>;
using ScriptSetFields = ScriptUsedFields;
using ScriptRelations = UniqueList<NodeListTraits<RelationObject*>>;
using FieldCalcFields = UniqueList<NodeListTraits<FieldObject*>>;
using FieldRelations = ScriptRelations;
using LayoutFields = UniqueList<NodeListTraits<FieldObject*>>;
using LayoutRelations = UniqueList<NodeListTraits<RelationObject*>>;
using LayoutButtonScripts = UniqueList<NodeListTraits<ScriptObject*>>;
using LayoutFieldRows =
    UniqueList<ListTraits<LayoutFieldEntry, id_or_name_pair_equal, hash_layout_field_entry>>;
using EwEntries = UniqueList<EwEntryTraits>;

/// Adds an entry to an `ew_entries` list, which keeps duplicates: always appends, returns true.
bool list_add_ew_entry(EwEntries& list, const FatalErrorEntry& entry);

/// An object's error and warning books: per category (0 to 14) the number of occurrences, whether
/// the object has one, and the text of its entries; and the list of fatal-error entries, made at
/// the first SCR_ERR occurrence (duplicates kept).
struct ErrWarnBooks {
    std::array<int, EW_SIZE> counts{};
    std::array<bool, EW_SIZE> flags{};
    std::array<std::string, EW_SIZE> texts;
    LazyOwned<EwEntries> entries;
    /// A script's category of its first occurrence (NO_ERR for the other kinds).
    int first_category = NO_ERR;
};

/// The parts of an object that few objects have: its error and warning books and a display name
/// that differs from its name. An object holds one pointer for both, made at the first of them.
struct ObjectExtras {
    LazyArray<ErrWarnBooks, 1> books;
    /// The display name where it differs from `name` (few names hold "&apos;").
    TextWithDefault<NoText> shown_name;
};

// ---- The objects
// ------------------------------------------------------------------------------------

/// The block every model object begins with.
struct ObjectNode {
    // The members a reference to the object reads (class code, name, file) come first, beside the
    // node's own header, so that a look-up and a name check touch few cache lines.
    int class_code = 0; ///< the kind's class code (model/object_kind.h), also its tree's
    /// The node's serial in its tree (creation order within file and kind).
    int custom_order = 0;
    std::string name;        ///< as read (entities kept, "&apos;" decoded by the reader)
    FmpFile* file = nullptr; ///< owning file (a relationship's master file); null in look-up keys
    std::int64_t id = 0;

    /// The error and warning books, made when absent (at the object's first error or warning).
    ErrWarnBooks& ew_books() { return extras_[0].books[0]; }
    /// The books read without making them: all zero, false and empty while absent.
    int ew_count(int category) const { return books().counts[category]; }
    bool ew_flag(int category) const { return books().flags[category]; }
    const std::string& ew_text(int category) const { return books().texts[category]; }
    /// The fatal-error entries, or null while there are none.
    const EwEntries* ew_entries() const { return books().entries.get(); }
    /// A script's category of its first error or warning; NO_ERR before it and for other kinds.
    int first_category() const { return books().first_category; }

    /// What the search terms found in the object, for the terms that hit it only.
    TermHits term_hits;

    /// The last reading pass (1 or 2) that read this object's element; 0 before. An element met
    /// again in the same pass (a repeated ID or name, a repeated catalog) is passed over, so the
    /// object keeps the body of its first element. A member of its own, never a bit field beside
    /// the serial: a reading thread marks its own file's objects while threads reading other files
    /// read their serials for links.
    std::uint8_t body_read_in_pass = 0;

    /// `name` with every "&apos;" turned into "'".
    const std::string& display_name() const {
        const TextWithDefault<NoText>& shown = extras().shown_name;
        return shown.has_own() ? shown.str() : name;
    }
    void set_display_name(const std::string& text);

  protected:
    ObjectNode(int code, FmpFile* owner, const std::string& object_name, std::int64_t object_id);

  private:
    const ObjectExtras& extras() const { return std::as_const(extras_)[0]; }
    const ErrWarnBooks& books() const { return std::as_const(extras().books)[0]; }

    /// Most objects never get an error or warning nor a display name of their own, so these are
    /// stored only from the first one on (containers/lazy_array.h).
    LazyArray<ObjectExtras, 1> extras_;
};
static_assert(sizeof(ObjectNode) == 80, "an object's common block is ten words");

struct FieldObject : ObjectNode {
    /// `flag1` has no known meaning and is not kept; every caller passes false for both flags.
    FieldObject(FmpFile* owner, const std::string& name, std::int64_t id, bool flag1 = false,
                bool is_calculation = false);

    // The used-by sets first: every use of the field from elsewhere inserts into one of them.
    Owned<FieldCalcUsers> field_calc_users;
    Owned<FieldRelationUsers> field_relation_users;
    Owned<FieldLayoutUsers> field_layout_users;
    Owned<FieldScriptUsers> field_script_users;
    Owned<FieldScriptSetters> field_script_setters;

    std::string type_code; ///< "Txt", "Num", ... with "g", "c", "s" put in front
    int type_number = 20;  ///< `field_type_from_code(type_code)`
    bool is_calculation = false;
    // Texts only the HTML report reads, made only while it is on: otherwise one null pointer each.
    TextWithDefault<NoText> body_rows;
    TextWithDefault<NoText> formula_display_text;
    TextWithDefault<NoText> formula_text; ///< set for calculations only

    Owned<FieldCalcFields> field_calc_fields;
    Owned<FieldRelations> field_relations;

    int used_by_count = 0;
    int uses_count = 0;
    int set_by_count = 0;
    int cascade_count = 0;
};

/// The texts a relationship shows for a match field before its reference is read.
struct ParentMatchError {
    static const std::string& text() {
        static const std::string error = "PARENT MATCH FLD ERR";
        return error;
    }
};
struct RelatedMatchError {
    static const std::string& text() {
        static const std::string error = "RELATED MATCH FLD ERR";
        return error;
    }
};

struct RelationObject : ObjectNode {
    /// Fatal error 726 when `master` or `related` is set but is not a file record. `text` is not
    /// kept (every caller passes "").
    RelationObject(FmpFile* master, const std::string& name, std::int64_t id,
                   FieldObject* parent_match = nullptr, FmpFile* related = nullptr,
                   FieldObject* related_match = nullptr, const std::string& text = std::string());

    FmpFile* master_file() const { return file; }

    // The used-by sets first: every use of the relationship from elsewhere inserts into one.
    Owned<RelationFieldUsers> relation_field_users;
    Owned<RelationScriptUsers> relation_script_users;
    Owned<RelationLayoutUsers> relation_layout_users;

    TextWithDefault<NoText> body_rows; ///< made only while the HTML report is on
    FmpFile* related_file = nullptr;
    FieldObject* parent_match_field = nullptr;
    FieldObject* related_match_field = nullptr;
    /// No report element sets the related file's text, so every relationship shows this one.
    static inline const std::string related_file_text = "RELATED FILE ERR";
    /// Texts of a match field that was not found; until then the error marks below.
    TextWithDefault<ParentMatchError> parent_match_text;
    TextWithDefault<ParentMatchError> parent_match_html;
    TextWithDefault<RelatedMatchError> related_match_text;
    TextWithDefault<RelatedMatchError> related_match_html;

    int used_by_total = 0;
};

struct LayoutObject : ObjectNode {
    LayoutObject(FmpFile* owner, const std::string& name, std::int64_t id);

    Owned<LayoutScriptUsers> layout_script_users;
    Owned<LayoutFields> layout_fields;
    Owned<LayoutRelations> layout_relations;
    Owned<LayoutFieldRows> layout_field_rows;
    Owned<LayoutButtonScripts> layout_button_scripts;

    int used_by_count = 0;
    int uses_count = 0;
};

struct ScriptObject : ObjectNode {
    ScriptObject(FmpFile* owner, const std::string& name, std::int64_t id);

    // The used-by sets first: every call of the script from elsewhere inserts into one of them.
    Owned<ScriptCallers> script_callers;
    Owned<ScriptButtonLayouts> script_button_layouts;

    bool is_separator = false;
    bool duplicate_name = false; ///< never set
    int step_count = 0;
    OptionalText script_text; ///< absent until `set_script_text`

    Owned<ScriptCalls> script_calls;
    Owned<ScriptLayouts> script_layouts;
    Owned<ScriptUsedFields> script_used_fields;
    Owned<ScriptSetFields> script_set_fields;
    Owned<ScriptRelations> script_relations;

    int used_by_count = 0;
    int uses_count = 0;
    int sets_count = 0;
    int cascade_count = 0;
};

inline RefKey::RefKey(FmpFile* ordering_file, ObjectNode* referring_object, bool in_other_file)
    : referrer(referring_object),
      referrer_id(referring_object != nullptr ? referring_object->id : 0),
      file_bits_(reinterpret_cast<std::uintptr_t>(ordering_file) | (in_other_file ? 1U : 0U)) {}

// ---- Node tests and checked views
// -------------------------------------------------------------------

/// True when `p` is not null and its first member, the class code, is that of the kind.
bool is_script_node(const void* p);
bool is_field_node(const void* p);
bool is_relation_node(const void* p);
bool is_layout_node(const void* p);

/// The object as its kind, or null when it is null or of another kind.
ScriptObject* as_script(ObjectNode* node);
FieldObject* as_field(ObjectNode* node);
RelationObject* as_relation(ObjectNode* node);
LayoutObject* as_layout(ObjectNode* node);
const ScriptObject* as_script(const ObjectNode* node);
const FieldObject* as_field(const ObjectNode* node);
const RelationObject* as_relation(const ObjectNode* node);
const LayoutObject* as_layout(const ObjectNode* node);

// ---- Lists made on demand
// ---------------------------------------------------------------------------

/// The object's fatal-error entries, made empty, duplicates on, when absent.
EwEntries& alloc_ew_list(ObjectNode& object);
inline void alloc_script_ew_list(ScriptObject& o) {
    alloc_ew_list(o);
}
inline void alloc_field_ew_list(FieldObject& o) {
    alloc_ew_list(o);
}
inline void alloc_relation_ew_list(RelationObject& o) {
    alloc_ew_list(o);
}
inline void alloc_layout_ew_list(LayoutObject& o) {
    alloc_ew_list(o);
}

// ---- Small helpers
// ----------------------------------------------------------------------------------

/// The type number of a field type code ("Txt" 0, "Num" 1, ... "gCon" 19, anything else 20).
int field_type_from_code(const std::string& code);
/// Adds 1 and returns the new value.
int increment_int(int& value);
/// The text with every "&apos;" turned into "'".
std::string apos_decoded(const std::string& text);

} // namespace qv

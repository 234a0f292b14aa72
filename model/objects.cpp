/*
 * Builds the model's object nodes and supplies the small rules that the containers and readers
 * rely on. Each constructor stores a class code through ObjectNode. The node tests read that code
 * back from the first four bytes behind any pointer, and the as_ functions check it before
 * downcasting. The order and equality functions define the used-by sets and lists: reference keys
 * are equal by referrer and ordered by file name, then by ID or name. Layout field entries compare
 * pointers first and texts only where a pointer is null, with a hash that follows the same rule.
 * field_type_from_code maps a short type code to a number.
 */
#include "model/objects.h"

#include "diagnostics/conversions.h"
#include "diagnostics/reporter.h"
#include "diagnostics/text_utilities.h"
#include "model/fmp_file.h"
#include "xml/entities.h"

#include <cstring>

namespace qv {

std::string apos_decoded(const std::string& text) {
    return unescape_apos(text);
}

ObjectNode::ObjectNode(int code, FmpFile* owner, const std::string& object_name,
                       std::int64_t object_id)
    : class_code(code), name(object_name), file(owner), id(object_id) {
    // Only a name holding "&apos;" gets a decoded display name; for any other name nothing is set.
    if (object_name.find("&apos;") != std::string::npos)
        set_display_name(apos_decoded(object_name));
}

void ObjectNode::set_display_name(const std::string& text) {
    // A text equal to name is not kept. It resets an existing shown name to its default, and when
    // no extras are stored it leaves them untouched.
    if (text != name) {
        extras_[0].shown_name = text;
    } else if (extras_.has_storage()) {
        extras_[0].shown_name = TextWithDefault<NoText>();
    }
}

FieldObject::FieldObject(FmpFile* owner, const std::string& name, std::int64_t id, bool /*flag1*/,
                         bool calculation)
    : ObjectNode(FIELD_CLASS, owner, name, id), is_calculation(calculation) {}

RelationObject::RelationObject(FmpFile* master, const std::string& name, std::int64_t id,
                               FieldObject* parent_match, FmpFile* related,
                               FieldObject* related_match, const std::string& /*text*/)
    : ObjectNode(RELATION_CLASS, master, name, id), related_file(related),
      parent_match_field(parent_match), related_match_field(related_match) {
    // At most one 726 is reported: a bad master skips the check on related. A null file is
    // accepted for either side.
    if (master != nullptr && !is_file_record(master)) {
        report_err_warn(726, "master", name, "");
    } else if (related != nullptr && !is_file_record(related)) {
        report_err_warn(726, "related", name, "");
    }
}

LayoutObject::LayoutObject(FmpFile* owner, const std::string& name, std::int64_t id)
    : ObjectNode(LAYOUT_CLASS, owner, name, id) {}

ScriptObject::ScriptObject(FmpFile* owner, const std::string& name, std::int64_t id)
    : ObjectNode(SCRIPT_CLASS, owner, name, id) {}

// ---- Node tests
// -------------------------------------------------------------------------------------

namespace {

// Every node and record of the model begins with a 32-bit class code (a file record with its tag,
// which never reads as a node's code).
bool has_class_code(const void* p, int code) {
    if (p == nullptr)
        return false;
    // Copies the leading bytes rather than casting, so any node or record can be tested through a
    // void pointer. A null pointer is no match.
    int found = 0;
    std::memcpy(&found, p, sizeof found);
    return found == code;
}

} // namespace

bool is_script_node(const void* p) {
    return has_class_code(p, SCRIPT_CLASS);
}
bool is_field_node(const void* p) {
    return has_class_code(p, FIELD_CLASS);
}
bool is_relation_node(const void* p) {
    return has_class_code(p, RELATION_CLASS);
}
bool is_layout_node(const void* p) {
    return has_class_code(p, LAYOUT_CLASS);
}

ScriptObject* as_script(ObjectNode* n) {
    // Checked downcast: null or another class code gives null rather than a pointer of the wrong
    // type.
    return n && n->class_code == SCRIPT_CLASS ? static_cast<ScriptObject*>(n) : nullptr;
}
FieldObject* as_field(ObjectNode* n) {
    return n && n->class_code == FIELD_CLASS ? static_cast<FieldObject*>(n) : nullptr;
}
RelationObject* as_relation(ObjectNode* n) {
    return n && n->class_code == RELATION_CLASS ? static_cast<RelationObject*>(n) : nullptr;
}
LayoutObject* as_layout(ObjectNode* n) {
    return n && n->class_code == LAYOUT_CLASS ? static_cast<LayoutObject*>(n) : nullptr;
}
const ScriptObject* as_script(const ObjectNode* n) {
    // The const forms reuse the mutable ones and return the result as const; nothing is written
    // through them.
    return as_script(const_cast<ObjectNode*>(n));
}
const FieldObject* as_field(const ObjectNode* n) {
    return as_field(const_cast<ObjectNode*>(n));
}
const RelationObject* as_relation(const ObjectNode* n) {
    return as_relation(const_cast<ObjectNode*>(n));
}
const LayoutObject* as_layout(const ObjectNode* n) {
    return as_layout(const_cast<ObjectNode*>(n));
}

// ---- Set orders
// ---------------------------------------------------------------------------------------

static_assert(alignof(FmpFile) >= 2, "a key keeps a flag in the lowest bit of a file's address");

bool ref_key_equal(const RefKey& key, const RefKey& stored) {
    // Keys are equal when they hold the same referrer node. File and ID take part only in the
    // ordering.
    return key.referrer == stored.referrer;
}

bool file_then_id_less(const RefKey& key, const RefKey& stored) {
    // File order comes first: every key from an earlier file sorts before those of a later file,
    // whatever their IDs. Within one file, keys sort by ascending referrer_id.
    const int order = compare_file_names(key.file_record(), stored.file_record());
    if (order != 0)
        return order < 0;
    return key.referrer_id < stored.referrer_id;
}

bool layout_script_users_less(const RefKey& key, const RefKey& stored) {
    return key.referrer_id < stored.referrer_id;
}

bool script_callers_less(const RefKey& key, const RefKey& stored) {
    // Callers from the same file come first: when only the stored key is from another file, this
    // returns true. Then keys sort by file name, then by the caller's name ignoring case, so
    // "alpha" sorts before "Beta".
    if (key.other_file() != stored.other_file())
        return !key.other_file();
    const int order = compare_file_names(key.file_record(), stored.file_record());
    if (order != 0)
        return order < 0;
    return less_nocase(key.referrer->name, stored.referrer->name);
}

// ---- List equalities
// ---------------------------------------------------------------------------------

bool id_or_name_pair_equal(const LayoutFieldEntry& stored, const LayoutFieldEntry& added) {
    // The pointers must match first. A text matters only where its pointer is null, so two entries
    // with the same field object are equal even if their field_text differs.
    if (stored.relation != added.relation || stored.field != added.field)
        return false;
    if (stored.relation == nullptr && stored.relation_text != added.relation_text)
        return false;
    if (stored.field == nullptr && stored.field_text != added.field_text)
        return false;
    return true;
}

std::size_t hash_layout_field_entry(const LayoutFieldEntry& entry) {
    // Mixes in a text hash only where the equality above compares that text, so equal entries
    // always hash alike.
    std::size_t h =
        std::hash<const void*>{}(entry.relation) * 31 + std::hash<const void*>{}(entry.field);
    if (entry.relation == nullptr)
        h = h * 31 + std::hash<std::string>{}(entry.relation_text);
    if (entry.field == nullptr)
        h = h * 31 + std::hash<std::string>{}(entry.field_text);
    return h;
}

bool fatal_error_entry_equal(const FatalErrorEntry& stored, const FatalErrorEntry& added) {
    // Only category and code are compared, so an added entry that matches a stored one on both
    // counts as the same entry.
    return stored.category == added.category && stored.code == added.code;
}

bool list_add_ew_entry(EwEntries& list, const FatalErrorEntry& entry) {
    return list.add(entry);
}

// ---- Lists made on demand
// -----------------------------------------------------------------

EwEntries& alloc_ew_list(ObjectNode& object) {
    return object.ew_books().entries.create(true);
}

// ---- Small helpers
// -------------------------------------------------------------------------------------

int field_type_from_code(const std::string& code) {
    // at returns '\0' past the end, so short codes are read without indexing out of range: "c"
    // alone gives 20, and "T" alone gives 0.
    auto at = [&code](std::size_t i) { return i < code.size() ? code[i] : '\0'; };
    switch (at(0)) {
    case '\0':
        return 20;
    case 'T':
        // Only a second letter i changes the result: "Ti" gives 3, and any other code starting
        // with T gives 0.
        return at(1) == 'i' ? 3 : 0;
    case 'N':
        // N, D and C ignore any letters after the first.
        return 1;
    case 'D':
        return 2;
    case 'C':
        return 4;
    case 'c':
        switch (at(1)) {
        case 'T':
            // Only this branch and the g branch read a third letter: "cTi" gives 8, while "cT"
            // gives 5.
            return at(2) == 'i' ? 8 : 5;
        case 'N':
            return 6;
        case 'D':
            return 7;
        case 'C':
            return 9;
        default:
            return 20;
        }
    case 's':
        switch (at(1)) {
        case 'N':
            return 10;
        case 'D':
            return 11;
        case 'T':
            return 12;
        default:
            return 20;
        }
    case 'g':
        switch (at(1)) {
        case 'T':
            return at(2) == 'i' ? 18 : 15;
        case 'N':
            return 16;
        case 'D':
            return 17;
        case 'C':
            return 19;
        default:
            return 20;
        }
    // Any first letter not listed gives 20, the same result as an empty code.
    default:
        return 20;
    }
}

int increment_int(int& value) {
    // Returns the value after the increment: a value of 4 becomes 5, and 5 is returned.
    return ++value;
}

} // namespace qv

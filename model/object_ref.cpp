/*
 * Fills an ObjectRef from the child elements of a Reference while a report is read, then resolves
 * it to a file and an object. The FileName picks the file through file_named, and ref_type picks
 * an ID or name look-up in that file's object tree. file_named keeps a per-thread ring of recent
 * name-to-file answers and empties it whenever file_tree_generation changes, so the shared file
 * tree is searched only on a miss. A reader may call the two prefetch steps before
 * resolve_reference: the index entry first, the object later, for the same type, file and ID.
 */
#include "model/object_ref.h"

#include "diagnostics/conversions.h"
#include "diagnostics/reporter.h"
#include "diagnostics/thread_objects.h"
#include "model/fmp_file.h"
#include "model/object_trees.h"
#include "xml/entities.h"
#include "xml/file_names.h"

#include <array>
#include <cstring>
#include <string_view>

namespace qv {

using namespace std::string_view_literals;

namespace {

// Indexed by RefType value: the word at position 4 is the one stored as LAYOUT_REF (4). The search
// in set_reference_member starts at 1, so position 0 is never matched.
constexpr std::array<std::string_view, 8> ref_type_words = {
    "",           "FUNCTION_REF", "FIELD_REF", "RELATIONSHIP_REF",
    "LAYOUT_REF", "SCRIPT_REF",   "TABLE_REF", "VALUELIST_REF",
};

// `name` equals `text` with "&apos;" decoded.
bool equals_decoded(const std::string& name, const std::string& text) {
    // Most names hold no entity, so the common case compares directly without building a decoded
    // copy.
    if (text.find('&') == std::string::npos)
        return name == text;
    return name == unescape_apos(text);
}

// The files of the names looked up last on this thread, with the `file_tree_generation` they
// belong to.
struct NamedFiles {
    static constexpr std::size_t name_room = 40; ///< longer names are not kept
    struct Entry {
        std::array<char, name_room> name{};
        std::size_t size = 0;
        FmpFile* file = nullptr;
        bool used = false;
    };
    // The entries form a ring: `next` names the slot the next miss overwrites, cycling 0, 1, 2, 3,
    // 0. So the fifth distinct name replaces the first.
    std::array<Entry, 4> entries{};
    unsigned next = 0;
    // Compared with file_tree_generation on each call. A mismatch empties the entries, so no file
    // pointer from an earlier tree is returned.
    unsigned generation = 0;
    std::string scratch; ///< the name as the file tree's look-up takes it
};

constinit thread_local NamedFiles* named_files_slot = nullptr;
// Each thread's own (diagnostics/thread_objects.h).
thread_local NamedFiles& named_files = thread_object(named_files_slot);

void clear_targets(ObjectRef& ref) {
    ref.field_node = nullptr;
    ref.relation_node = nullptr;
    ref.script_node = nullptr;
    ref.layout_node = nullptr;
}

} // namespace

void clear_object_ref(ObjectRef& ref) {
    ref.ref_type = NO_REF;
    ref.ID = 0;
    ref.Name.clear();
    ref.FileName.clear();
    ref.RelationshipName.clear();
    clear_targets(ref);
}

void set_reference_member(ObjectRef& ref, const std::string& child, std::string_view text) {
    if (child == "Type"sv) {
        // The loop starts at 1, so no word yields NO_REF. For example, "SCRIPT_REF" stops at code
        // 5. If no word matches, ref_type keeps its earlier value and 812 is reported.
        for (std::size_t code = 1; code < ref_type_words.size(); ++code) {
            if (text == ref_type_words[code]) {
                ref.ref_type = static_cast<int>(code);
                return;
            }
        }
        report_err_warn(812, std::string(text), "", "");
    } else if (child == "Name"sv) {
        ref.Name = text;
    } else if (child == "FileName"sv) {
        ref.FileName = text;
    } else if (child == "RelationshipName"sv) {
        ref.RelationshipName = text;
    } else if (child == "ID"sv) {
        ref.ID = string_to_int64(text);
    }
}

void prefetch_reference_entry(int ref_type, const FmpFile& file, std::int64_t id) {
    if (ref_type == FIELD_REF) {
        prefetch_field_index(file.field_tree, id);
    } else if (ref_type == LAYOUT_REF) {
        prefetch_layout_index(file.layout_tree, id);
    } else if (ref_type == SCRIPT_REF) {
        prefetch_script_index(file.script_tree, id);
    }
}

void prefetch_reference_target(int ref_type, const FmpFile& file, std::int64_t id) {
    if (ref_type == FIELD_REF) {
        prefetch_field_by_id(file.field_tree, id);
    } else if (ref_type == LAYOUT_REF) {
        prefetch_layout_by_id(file.layout_tree, id);
    } else if (ref_type == SCRIPT_REF) {
        prefetch_script_by_id(file.script_tree, id);
    }
}

FmpFile* file_named(std::string_view tree_name, FmpFile* current) {
    // Checked before the cache, because a match here needs no search at all.
    if (current != nullptr && tree_name == current->name)
        return current;
    NamedFiles& known = named_files;
    if (known.generation != file_tree_generation) {
        known.entries = {};
        known.generation = file_tree_generation;
    }
    // A name longer than name_room bytes fits no entry, so it is neither looked for nor stored,
    // and every call searches the tree for it. A name of exactly 40 bytes is still kept.
    const bool kept = tree_name.size() <= NamedFiles::name_room;
    if (kept) {
        for (const NamedFiles::Entry& entry : known.entries) {
            if (entry.used && entry.size == tree_name.size() &&
                std::memcmp(entry.name.data(), tree_name.data(), entry.size) == 0)
                return entry.file;
        }
    }
    known.scratch.assign(tree_name);
    // The result is stored even when it is null. A name with no file is then answered from the
    // cache as none until the generation changes.
    FmpFile* const file = find_file(file_tree_root, known.scratch);
    if (kept) {
        NamedFiles::Entry& entry = known.entries[known.next];
        known.next = (known.next + 1) % known.entries.size();
        std::memcpy(entry.name.data(), tree_name.data(), tree_name.size());
        entry.size = tree_name.size();
        entry.file = file;
        entry.used = true;
    }
    return file;
}

void resolve_reference(ObjectRef& ref, FmpFile* current) {
    // File names are compared decoded, in the file tree's form; most names are that form as they
    // stand and are compared without a copy.
    const bool plain_file = is_plain_file_name(ref.FileName);
    // file_name stays empty when FileName is already in tree form, and tree_file then refers to
    // FileName itself. file_name must outlive every use of tree_file, which includes the 816
    // report below.
    const std::string file_name =
        plain_file ? std::string() : report_file_name_in_tree(ref.FileName);
    const std::string& tree_file = plain_file ? ref.FileName : file_name;
    ref.target_file = file_named(tree_file, current);
    // A record that was resolved before must not keep a stale target of another kind.
    clear_targets(ref);
    FmpFile* file = ref.target_file;
    // With no file nothing is looked up, and no 812 is reported even for a type the switch would
    // reject.
    if (file == nullptr)
        return;

    switch (ref.ref_type) {
    case FIELD_REF: {
        FieldObject* field = find_field_by_id(file->field_tree, ref.ID);
        // Only fields are checked by name. An ID whose field carries another name is reported as
        // 816 with the name, ID and file, and gets no target. Layouts and scripts are taken by ID
        // alone.
        if (field != nullptr && !equals_decoded(field->name, ref.Name)) {
            report_err_warn(816, ref.Name, int64_to_string(ref.ID), tree_file);
            field = nullptr;
        }
        ref.field_node = field;
        break;
    }
    case RELATIONSHIP_REF:
        // Stored relationship names hold "&apos;" decoded, so the look-up decodes it too.
        if (ref.Name.find('&') == std::string::npos) {
            ref.relation_node = find_relation_by_name(file->relation_tree, ref.Name);
        } else {
            ref.relation_node = find_relation_by_name(file->relation_tree, unescape_apos(ref.Name));
        }
        break;
    case LAYOUT_REF:
        ref.layout_node = find_layout_by_id(file->layout_tree, ref.ID);
        break;
    case SCRIPT_REF:
        ref.script_node = find_script_by_id(file->script_tree, ref.ID);
        break;
    // NO_REF, FUNCTION_REF, TABLE_REF, VALUELIST_REF and any other value come here. They report
    // 812 and leave all four targets null.
    default:
        report_err_warn(812, int_to_string(ref.ref_type), "", "");
        break;
    }
}

} // namespace qv

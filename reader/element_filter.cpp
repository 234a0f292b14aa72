#include "reader/element_filter.h"

#include "settings/run_state.h"
#include "xml/tag_reader.h"

#include <array>
#include <optional>
#include <string_view>

namespace qv {

using namespace std::string_view_literals;

namespace {

// The names of the children read in pass 2, by kind. Fixed tables: nothing is built per call.
constexpr std::array<std::string_view, 5> script_children = {"Chunk", "Reference", "Step",
                                                             "Command", "Description"};
constexpr std::array<std::string_view, 4> field_children = {"Chunk", "Reference", "Calculation",
                                                            "Description"};
constexpr std::array<std::string_view, 7> relation_children = {
    "Relation", "ParentField", "ChildField", "Reference", "Name", "ID", "FileName"};
// The parts of a reference, read only as direct children of "Reference".
constexpr std::array<std::string_view, 5> reference_parts = {"Type", "Name", "ID", "FileName",
                                                             "RelationshipName"};

// Names are told apart by their length before their bytes are compared.
template <std::size_t N>
bool is_one_of(std::string_view name, const std::array<std::string_view, N>& names) {
    for (std::string_view entry : names)
        if (same_tag_name(name, entry))
            return true;
    return false;
}

bool is_reference_part(const std::string& parent, const std::string& child) {
    return parent == "Reference"sv && is_one_of(child, reference_parts);
}

} // namespace

bool is_ignored_child(ObjectKind kind, const std::string& parent, const std::string& child,
                      int pass) {
    const bool first_pass = pass == 1;
    switch (kind) {
    case ObjectKind::Script:
        if (first_pass)
            return child == "Step"sv;
        return !is_one_of(child, script_children) && !is_reference_part(parent, child);
    case ObjectKind::Field:
        if (first_pass)
            return child == "Description"sv;
        return !is_one_of(child, field_children) && !is_reference_part(parent, child);
    case ObjectKind::Relation:
        if (first_pass)
            return child == "ParentField"sv || child == "ChildField"sv;
        return !is_one_of(child, relation_children);
    case ObjectKind::Layout:
        break;
    }
    return first_pass && child == "Description"sv;
}

bool is_ignored_child(int kind, const std::string& parent, const std::string& child) {
    const std::optional<ObjectKind> object_kind = kind_of_class_code(kind);
    return object_kind && is_ignored_child(*object_kind, parent, child, pass_number);
}

} // namespace qv

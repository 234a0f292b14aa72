#include "reader/element_filter.h"

#include "settings/run_state.h"
#include "xml/tag_reader.h"

#include <initializer_list>
#include <optional>
#include <string_view>

namespace qv {

using namespace std::string_view_literals;

namespace {

// Names are told apart by their length before their bytes are compared.
bool is_one_of(std::string_view name, std::initializer_list<std::string_view> list) {
    for (std::string_view entry : list)
        if (same_tag_name(name, entry))
            return true;
    return false;
}

// The parts of a reference, read only as direct children of "Reference".
bool is_reference_part(const std::string& parent, const std::string& child) {
    return parent == "Reference"sv &&
           is_one_of(child, {"Type", "Name", "ID", "FileName", "RelationshipName"});
}

} // namespace

bool is_ignored_child(ObjectKind kind, const std::string& parent, const std::string& child,
                      int pass) {
    const bool first_pass = pass == 1;
    switch (kind) {
    case ObjectKind::Script:
        if (first_pass)
            return child == "Step"sv;
        return !is_one_of(child, {"Chunk", "Reference", "Step", "Command", "Description"}) &&
               !is_reference_part(parent, child);
    case ObjectKind::Field:
        if (first_pass)
            return child == "Description"sv;
        return !is_one_of(child, {"Chunk", "Reference", "Calculation", "Description"}) &&
               !is_reference_part(parent, child);
    case ObjectKind::Relation:
        if (first_pass)
            return child == "ParentField"sv || child == "ChildField"sv;
        return !is_one_of(child, {"Relation", "ParentField", "ChildField", "Reference", "Name",
                                  "ID", "FileName"});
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

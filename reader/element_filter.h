#pragma once
/// \file
/// Which child elements the element walkers skip in each reading pass.
///
/// `is_ignored_child` (kind = the kind of the object whose body is walked; parent = the element
/// whose children are walked; child = the child just opened; pass = the reading pass) is true when
/// the walker passes over the child. Pass 1 selects the first-pass rules, any other value the
/// second-pass rules. Names compare exactly. Pure: no state, nothing reported.
///
/// The rules know a few element names only; the walker tells a name by its code (`ElementName`),
/// found once per tag, and the rules compare codes.

#include "model/object_kind.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

/// The element names the filter rules know; every other name is `other`.
enum class ElementName : std::uint8_t {
    other,
    Chunk,
    Reference,
    Step,
    Command,
    Description,
    Calculation,
    Relation,
    ParentField,
    ChildField,
    Name,
    ID,
    FileName,
    Type,
    RelationshipName,
    Object,
};

/// A set of element names, one bit per code.
using ElementNames = std::uint32_t;

/// The set of the given names.
template <class... Names> constexpr ElementNames element_names(Names... names) {
    return ((ElementNames{1} << static_cast<unsigned>(names)) | ... | ElementNames{0});
}

/// Every name, the known ones and all others.
inline constexpr ElementNames every_element_name = ~ElementNames{0};

/// True when `names` holds `name`.
constexpr bool holds_name(ElementNames names, ElementName name) {
    return ((names >> static_cast<unsigned>(name)) & 1U) != 0;
}

/// The code of a tag name (exact: case and every character count).
ElementName element_name_of(std::string_view name);

/// The known names by code, in the order of the codes (`other` first, as an empty name).
extern const std::string element_name_texts[16];

/// The name that has the code, as written in a report; empty for `other`. The strings live as long
/// as the program.
inline const std::string& element_name_text(ElementName name) {
    return element_name_texts[static_cast<std::size_t>(name)];
}

namespace element_filter_rules {
// The names of the children read in pass 2, by kind.
inline constexpr ElementNames script_children =
    element_names(ElementName::Chunk, ElementName::Reference, ElementName::Step,
                  ElementName::Command, ElementName::Description);
inline constexpr ElementNames field_children = element_names(
    ElementName::Chunk, ElementName::Reference, ElementName::Calculation, ElementName::Description);
inline constexpr ElementNames relation_children = element_names(
    ElementName::Relation, ElementName::ParentField, ElementName::ChildField,
    ElementName::Reference, ElementName::Name, ElementName::ID, ElementName::FileName);
// The parts of a reference, read only as direct children of "Reference".
inline constexpr ElementNames reference_parts =
    element_names(ElementName::Type, ElementName::Name, ElementName::ID, ElementName::FileName,
                  ElementName::RelationshipName);

// True when the child is read in pass 2 inside a body of `own_children`, or as a part of a
// reference.
constexpr bool read_in_pass_2(ElementName parent, ElementName child, ElementNames own_children) {
    return holds_name(own_children, child) ||
           (parent == ElementName::Reference && holds_name(reference_parts, child));
}
} // namespace element_filter_rules

// Inline: the walkers ask it for every child they read.
constexpr bool is_ignored_child(ObjectKind kind, ElementName parent, ElementName child, int pass) {
    using namespace element_filter_rules;
    const bool first_pass = pass == 1;
    switch (kind) {
    case ObjectKind::Script:
        if (first_pass)
            return child == ElementName::Step;
        return !read_in_pass_2(parent, child, script_children);
    case ObjectKind::Field:
        if (first_pass)
            return child == ElementName::Description;
        return !read_in_pass_2(parent, child, field_children);
    case ObjectKind::Relation:
        if (first_pass)
            return child == ElementName::ParentField || child == ElementName::ChildField;
        return !holds_name(relation_children, child);
    case ObjectKind::Layout:
        break;
    }
    return first_pass && child == ElementName::Description;
}

bool is_ignored_child(ObjectKind kind, const std::string& parent, const std::string& child,
                      int pass);

/// The same by class code, for the pass in progress (`pass_number`); a code of no kind reads every
/// child.
bool is_ignored_child(int kind, const std::string& parent, const std::string& child);

} // namespace qv

/*
 * Turns tag names into ElementName codes and backs the string forms of is_ignored_child, which
 * code both names and then apply the header's constexpr rules, so the rules never compare strings.
 */
#include "reader/element_filter.h"

#include "settings/run_state.h"
#include "xml/tag_reader.h"

#include <optional>

namespace qv {

using namespace std::string_view_literals;

ElementName element_name_of(std::string_view name) {
    // Told apart by length first: at most three known names share one.
    const auto is = [name](std::string_view known) { return same_tag_name(name, known); };
    // For example, "Type" has size 4 and is compared with at most three names before it matches,
    // while any 3-character name falls to default and is other with no comparison.
    switch (name.size()) {
    case 2:
        return is("ID"sv) ? ElementName::ID : ElementName::other;
    case 4:
        return is("Step"sv)   ? ElementName::Step
               : is("Name"sv) ? ElementName::Name
               : is("Type"sv) ? ElementName::Type
                              : ElementName::other;
    case 5:
        return is("Chunk"sv) ? ElementName::Chunk : ElementName::other;
    case 6:
        return is("Object"sv) ? ElementName::Object : ElementName::other;
    case 7:
        return is("Command"sv) ? ElementName::Command : ElementName::other;
    case 8:
        return is("Relation"sv)   ? ElementName::Relation
               : is("FileName"sv) ? ElementName::FileName
                                  : ElementName::other;
    case 9:
        return is("Reference"sv) ? ElementName::Reference : ElementName::other;
    case 10:
        return is("ChildField"sv) ? ElementName::ChildField : ElementName::other;
    case 11:
        return is("Description"sv)   ? ElementName::Description
               : is("Calculation"sv) ? ElementName::Calculation
               : is("ParentField"sv) ? ElementName::ParentField
                                     : ElementName::other;
    case 16:
        return is("RelationshipName"sv) ? ElementName::RelationshipName : ElementName::other;
    default:
        return ElementName::other;
    }
}

// Indexed by ElementName code through element_name_text, so the order must stay that of the enum:
// code 0 (other) gives the empty string, code 10 gives "Name".
const std::string element_name_texts[16] = {"",
                                            "Chunk",
                                            "Reference",
                                            "Step",
                                            "Command",
                                            "Description",
                                            "Calculation",
                                            "Relation",
                                            "ParentField",
                                            "ChildField",
                                            "Name",
                                            "ID",
                                            "FileName",
                                            "Type",
                                            "RelationshipName",
                                            "Object"};

bool is_ignored_child(ObjectKind kind, const std::string& parent, const std::string& child,
                      int pass) {
    // An unknown parent or child name codes as other; such a child is ignored only in pass 2, and
    // only in Script, Field and Relation bodies.
    return is_ignored_child(kind, element_name_of(parent), element_name_of(child), pass);
}

bool is_ignored_child(int kind, const std::string& parent, const std::string& child) {
    // A class code with no kind gives an empty optional and so false, which reads every child;
    // otherwise the pass in progress, pass_number, picks the rule set.
    const std::optional<ObjectKind> object_kind = kind_of_class_code(kind);
    return object_kind && is_ignored_child(*object_kind, parent, child, pass_number);
}

} // namespace qv

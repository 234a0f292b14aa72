#pragma once
/// \file
/// The entries of the cross-reference panels: one `span` of class "xref3" per listed object, in
/// one of two forms, and the "-- None --" line of an empty list.
///
/// - `XrefEntryMode::details_link`: an internal link to the object's block on the page object's
///   own details panel, then the link to the object's own detail pages;
/// - `XrefEntryMode::named`: the object's file name in bold when it is not the page's file, the
///   object's name, then the link to the object's detail pages.
///
/// The link shows the object's ID in parentheses and leads to its frameset page, or to the
/// placeholder frameset when its file has no detail pages of its kind. One writer serves scripts,
/// fields, relationships and layouts; an entry that asks for a details link where the page has no
/// object of the entry's kind (a layout, a relationship) takes the named form. Names and display
/// names are written as the model holds them: HTML text already, never encoded again.

#include "html/links/display_texts.h"

#include <ostream>
#include <string>

namespace qv {

struct FmpFile;
struct ObjectNode;
struct ScriptObject;
struct FieldObject;
struct LayoutObject;
struct RelationObject;

enum class XrefEntryMode { details_link = 0, named = 1 };

/// The page whose cross-reference panel is written: its object's file (a relationship's master
/// file) and the object whose details panel the details links point into.
struct XrefPage {
    const FmpFile* file = nullptr;
    const ObjectNode* object = nullptr;
};

/// "\n<a href=\"f<page stem>_D.html#<linked stem>\" target=\"f<n>_Detl_Panel\"  class=
/// \"slink_internal\">\n" + the linked object's display text + "</a>\n"; n is the page object's
/// file number.
std::string internal_link(const ObjectNode& page_object, const ObjectNode& linked,
                          DisplayMode display_mode);
std::string script_internal_link(const ScriptObject& page, const ScriptObject& linked,
                                 DisplayMode mode);
std::string field_internal_link(const FieldObject& page, const FieldObject& linked,
                                DisplayMode mode);
std::string layout_internal_link(const LayoutObject& page, const LayoutObject& linked,
                                 DisplayMode mode);
/// The internal link appended to `out`.
void append_internal_link(std::string& out, const ObjectNode& page_object, const ObjectNode& linked,
                          DisplayMode display_mode);

/// Empty when `page_file` is the object's own file, else "<strong>" + the object's file's display
/// name + ": </strong>".
std::string file_prefix(const FmpFile* page_file, const ObjectNode& object);
std::string field_file_prefix(const FmpFile* page_file, const FieldObject& field);
std::string relation_file_prefix(const FmpFile* page_file, const RelationObject& relation);
/// The file prefix appended to `out`.
void append_file_prefix(std::string& out, const FmpFile* page_file, const ObjectNode& object);

/// The link of an entry: the object's ID in parentheses, to its frameset page
/// (`LinkMode::PlaceholderWhenOff`, from a detail page's folder).
std::string xref_object_link(const ObjectNode& object);
/// The same appended to `out`.
void append_xref_object_link(std::string& out, const ObjectNode& object);

/// One entry, its line ends included.
std::string xref_entry(const ObjectNode& object, const XrefPage& page, XrefEntryMode mode);
/// "<span class=\"xref3\">\n<span class=\"usedByRefNone\">\n-- None --<br/>\n</span></span>\n".
std::string xref_none_line();

inline void write_xref_entry(std::ostream& out, const ObjectNode& object, const XrefPage& page,
                             XrefEntryMode mode) {
    out << xref_entry(object, page, mode);
}

/// A uses-list section: the "-- None --" line for an absent or empty list, else one entry per
/// value in list order; `object_of(value)` gives the object listed for a value.
template <class List, class ObjectOf>
void write_ref_list(std::ostream& out, const List* list, const XrefPage& page, XrefEntryMode mode,
                    ObjectOf object_of) {
    if (list == nullptr || list->empty()) {
        out << xref_none_line();
        return;
    }
    for (const auto& value : *list)
        if (const ObjectNode* object = object_of(value))
            write_xref_entry(out, *object, page, mode);
}

/// A used-by set section: always named entries, one per referring object in the set's order.
template <class Set> void write_ref_set(std::ostream& out, const Set* set, const XrefPage& page) {
    if (set == nullptr || set->empty()) {
        out << xref_none_line();
        return;
    }
    set->walk([&](auto* node) {
        if (const ObjectNode* referrer = Set::payload_of(node).referrer)
            write_xref_entry(out, *referrer, page, XrefEntryMode::named);
    });
}

} // namespace qv

#pragma once
/// \file
/// Escaping and unescaping of the five predefined XML entities.
///
/// An `EntitySet` selects rows of `entity_table` ("&amp;", "&gt;", "&lt;", "&quot;", "&apos;"): all
/// five, the four markup characters, or the apostrophe only.
/// - `escape_entities` writes each selected character as its entity, except that an '&' opening a
///   decimal character reference ("&#", up to five digits, ";", with at least three characters
///   after the '&') stays.
/// - `unescape_entities` replaces each selected entity text by its character in one left-to-right
///   pass, each entity once: "&amp;lt;" gives "&lt;", never "<". A text without '&' comes back
///   unchanged.
/// - `replace_all` replaces every occurrence of `what` in one left-to-right pass; the inserted text
///   is never searched again. An empty `what` changes nothing.
/// All take their texts by constant reference and return new strings; each runs in linear time.

#include <string>

namespace qv {

struct EntityRow {
    const char* text;
    char character;
};

/// The five rows in their fixed order: "&amp;", "&gt;", "&lt;", "&quot;", "&apos;".
extern const EntityRow entity_table[5];

/// The rows an escape or unescape works on; a value outside these selects none (the text comes
/// back unchanged).
enum class EntitySet : int {
    all = 0,        ///< the five rows
    markup = 1,     ///< "&amp;", "&gt;", "&lt;", "&quot;"
    apostrophe = 2, ///< "&apos;"
};

std::string escape_entities(const std::string& text, EntitySet rows);
std::string unescape_entities(const std::string& text, EntitySet rows);
/// `unescape_entities` of the apostrophe only: every "&apos;" becomes an apostrophe.
std::string unescape_apos(const std::string& text);

/// Escapes every occurrence of the one character `c` as `entity` (the decimal-reference rule
/// applies when c is "&").
std::string escape_char(const std::string& text, const std::string& c, const std::string& entity);

std::string replace_all(const std::string& text, const std::string& what, const std::string& with);

} // namespace qv

#pragma once
/// \file
/// The four catalogs of a design report's `File` element, in one table that both reading passes
/// use: each catalog's start tag and the tag of its member elements, by `Catalog`.
///
/// Both passes loop "while the stream is not at its end, ask `next_catalog`; none ends the loop, a
/// catalog hands the stream to that catalog's reader of the pass".

#include <array>
#include <cstddef>
#include <optional>
#include <string>

namespace qv {

class XmlInputStream;

/// The catalogs, in the order of `catalog_table`.
enum class Catalog : int { Field = 0, Relation = 1, Layout = 2, Script = 3 };
inline constexpr std::size_t catalog_count = 4;

struct CatalogTable {
    /// Start tags, sought together: "FieldCatalog", "RelationCatalog", "LayoutCatalog",
    /// "ScriptCatalog".
    std::array<std::string, catalog_count> tags;
    /// Member element tags: "Field", "Relation", "Layout", "Script".
    std::array<std::string, catalog_count> element_tags;

    const std::string& tag(Catalog catalog) const {
        return tags[static_cast<std::size_t>(catalog)];
    }
    const std::string& element_tag(Catalog catalog) const {
        return element_tags[static_cast<std::size_t>(catalog)];
    }
};

extern const CatalogTable catalog_table;

/// The catalog of the next catalog start tag of the `File` element; none at the closing tag "File"
/// or when the stream is already at its end. Other tags are passed over as `seek_named_tag` passes
/// them; the end of the report while seeking is error 803 "File" (fatal).
std::optional<Catalog> next_catalog(XmlInputStream& stream);

} // namespace qv

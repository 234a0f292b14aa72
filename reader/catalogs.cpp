/*
 * Holds the catalog table both passes share and finds the next catalog start tag, turning its
 * index in the table into a Catalog.
 */
#include "reader/catalogs.h"

#include "xml/tag_navigation.h"
#include "xml/xml_input_stream.h"

namespace qv {

const CatalogTable catalog_table = {
    {"FieldCatalog", "RelationCatalog", "LayoutCatalog", "ScriptCatalog"},
    {"Field", "Relation", "Layout", "Script"},
};

std::optional<Catalog> next_catalog(XmlInputStream& stream) {
    static const std::string file_tag = "File";
    if (stream.eof())
        return std::nullopt;
    // Starts past the last catalog, so an index the search leaves as it is fails the range check
    // below and gives none.
    int index = static_cast<int>(catalog_count);
    std::string found;
    if (seek_named_tag(stream, catalog_table.tags.data(), true, static_cast<int>(catalog_count),
                       file_tag, index, found))
        return std::nullopt;
    if (index < 0 || index >= static_cast<int>(catalog_count))
        return std::nullopt;
    return static_cast<Catalog>(index);
}

} // namespace qv

#pragma once
/// \file
/// The element walk both reading passes share inside one catalog: find each member element of the
/// catalog and read its Name and ID, which identify the object the element describes.
///
/// Contract: the stream stands inside the catalog (after its start tag or after the Name and ID of
/// the previous element). Tags other than the member element's start tag are passed over, a start
/// tag named like the catalog too, so the first closing tag of the catalog's name ends it. An
/// element that ends before both its Name and ID were read is dropped without a message.

#include <cstdint>
#include <string>

namespace qv {

class XmlInputStream;

/// Whether a faulty ID value is reported: pass 2 reports it (811 when the value does not end at
/// its own closing tag, 810 for an entity or wide character in it, or for a value that is not one
/// plain decimal integer in the 64-bit range, an empty one named "(the ID is empty)"); pass 1
/// takes it as read.
enum class IdCheck { quiet, report };

/// Seeks the next `element_tag` start tag before the closing tag of `catalog_tag` and reads its
/// "Name" and "ID" children (at any depth, in either order). True with both set, the stream just
/// after the later of the two; false once the catalog's closing tag is consumed. The name has its
/// entities decoded; a value cut short by a tag inside it (806, counted) is the text read so far.
bool next_catalog_element(XmlInputStream& stream, const std::string& catalog_tag,
                          const std::string& element_tag, IdCheck id_check, std::string& name,
                          std::int64_t& id);

} // namespace qv

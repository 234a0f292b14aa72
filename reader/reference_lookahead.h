#pragma once
/// \file
/// The look-ahead of pass 2 over the references a report is about to name. Resolving a reference
/// reads the index entry of its ID and then the object, both far apart in memory; asked for only
/// when the reference is complete, they arrive too late. So as each `Reference` element begins,
/// the characters the stream holds waiting are scanned for the next few `Reference` elements, and
/// the processor is asked to load, a few references ahead, the index entry each one will read and,
/// nearer, the object it names.
///
/// Contract: the look-ahead only asks for loads. It takes nothing from the stream and changes
/// nothing in the model, so every result is as without it. A reference whose shape the scan does
/// not know (a child out of the usual, a nested element, an entity or a wide unit in its file name
/// or ID) is simply not loaded ahead. Each reading thread keeps its own look-ahead.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

class XmlInputStream;
struct ObjectRef;
struct FmpFile;
struct ObjectNode;

/// Stores one child of the `Reference` being read as `set_reference_member` does; at the first
/// child it stores (the Type; in a relationship's match field, whose Type is not read, the Name)
/// looks ahead in `stream` at this and the following references, while the report of `current`
/// is read.
void take_reference_member(const XmlInputStream& stream, ObjectRef& ref, const std::string& child,
                           std::string_view text, FmpFile* current);
/// `take_reference_member` for the thread's `current_ref`, read in the body of `node` (whose file's
/// report is being read; none for a null node): what every body callback does with a child of a
/// `Reference`.
void take_current_reference_member(const XmlInputStream& stream, ObjectNode* node,
                                   const std::string& child, std::string_view text);

/// One `Reference` element found ahead: its type (a `RefType`, `NO_REF` for a word the scan does
/// not take), ID and file name, and where the element ends.
struct ReferenceAhead {
    int ref_type = 0;
    std::int64_t id = 0;
    bool id_read = false;
    std::string_view file_name;
    std::size_t end = 0; ///< position just after "</Reference>"
};

/// Finds the first "<Reference>" in chars[from, size) of `chars` (at most `size` characters, with
/// `XmlInputStream::scan_pad` more readable behind them, as the stream's waiting characters are).
/// False when there is none that starts there (`found.end` then tells where to go on: past the
/// last place a reference might still begin). True for one found: when it has the usual shape (a
/// row of leaf children "<Tag>text</Tag>", whitespace between them, up to "</Reference>" before
/// `size`) its type, ID and file name as read; otherwise `ref_type` `NO_REF`, and `end` just after
/// its start tag.
bool next_reference_ahead(const char* chars, std::size_t from, std::size_t size,
                          ReferenceAhead& found);

} // namespace qv

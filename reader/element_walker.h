#pragma once
/// \file
/// The element walker: reads the body of one field or relationship element (and, through
/// `walk_elements`, of any element kind), one child per call, depth first and in document order.
///
/// For every child it decides, by `is_ignored_child`(kind, parent, child), whether it is skipped
/// (to its matching closing tag, same-name nesting counted), walked as a nested element (its
/// content begins with a tag, or it is empty) or read as a leaf (text). The callback gets part 2
/// with a leaf's text (the whitespace after the start tag included), and part 1 once the walker is
/// done with a child; each child's result is its part-1 result followed by its content. After every
/// leaf the second text of its part-2 result is appended to `current_body_text`.
///
/// An empty-element child `<X/>` is an empty child: one part-1 call, and the walk goes on.
/// A call returns with `more` false (and three empty texts) once it has read the parent's closing
/// tag, or met a tag cut off by the end of the report. Nesting is walked with an explicit stack, so
/// no recursion grows with the input; the callback order and results are those of a depth-first
/// walk. Every error met is fatal (803, 804, 805, 807, 808, 809 through the scanner).
///
/// Where the stream's buffer shows a child's start tag (and a leaf's text with its closing tag)
/// whole, the walker reads them in place in one step (`take_child_in_place`); anything else it
/// reads tag by tag through tag_navigation.h, with the same results and errors.

#include "model/object_kind.h"
#include "reader/element_filter.h"

#include <string>
#include <string_view>

namespace qv {

struct TextTriple;
class XmlInputStream;
struct ObjectNode;

/// The second texts of the current body read so far (pass 2 empties it before each field body and
/// each top-level child of a script body; pass 1 never does). One per reading thread; defined with
/// the reader's other program-wide records in reader/pass2.cpp.
extern thread_local std::string& current_body_text;

/// Which of its two calls a child gets: part 1 once the child is read to its end, part 2 with a
/// leaf's value.
enum class WalkPart : unsigned char { ChildEnd = 1, LeafValue = 2 };

/// The callback an element walker calls for each leaf value (part 2) and each child end (part 1).
/// A part-2 call must not read from the stream: the walker may have read past the leaf's closing
/// tag by then, and the text may lie in the stream's buffer, valid only until its next read. A
/// part-1 call comes once the child is read to its end, and may read on, even walk on its own.
using ElementCallback = TextTriple (*)(XmlInputStream& stream, ObjectNode* node,
                                       const std::string& element_tag,
                                       const std::string& parent_tag, int depth,
                                       const std::string& child_tag, std::string_view text,
                                       WalkPart part);

/// One child of `parent_tag` (at `depth`) of the body of an object of `kind`, filtered by its
/// rules. The part-1 call is made for the children named in `part_one_wanted` only (every child
/// by default): a callback that does nothing at the end of the other children spares the walk
/// those calls by naming the ones it handles.
TextTriple walk_elements(ObjectKind kind, ElementCallback callback, XmlInputStream& stream,
                         ObjectNode* node, const std::string& element_tag,
                         const std::string& parent_tag, int depth, bool& more,
                         ElementNames part_one_wanted = every_element_name);

} // namespace qv

#include "reader/element_walker.h"

#include "containers/text_triple.h"
#include "diagnostics/reporter.h"
#include "reader/element_filter.h"
#include "settings/report_state.h"
#include "settings/run_state.h"
#include "settings/tables.h"
#include "xml/tag_navigation.h"
#include "xml/tag_reader.h"
#include "xml/xml_input_stream.h"

#include <vector>

namespace qv {

namespace {

// A nested child whose own children are being walked: where it stands, and the place among the
// pieces of the result where its part-1 result goes (ahead of its children's texts). The stack of
// these replaces one level of recursion per level of nesting.
struct OpenChild {
    std::string parent_tag; // the element that holds the child
    std::string child_tag;
    int depth;              // depth of the child itself
    std::size_t head_piece; // index of its part-1 placeholder in `pieces`
};

// Reads the text of a leaf whose start tag (and the whitespace behind it) has just been read and
// hands it to the callback as part 2.
TextTriple read_leaf_element(ElementCallback callback, XmlInputStream& stream, ObjectNode* node,
                             const std::string& element_tag, const std::string& parent_tag,
                             const std::string& child_tag, int depth,
                             const std::string& whitespace) {
    std::string content;
    bool has_amp = false;
    bool has_wide = false;
    if (!read_text(stream, content, has_amp, has_wide))
        report_err_warn(803, element_tag, empty_string, empty_string);
    std::string text = whitespace;
    text += content;
    return callback(stream, node, element_tag, parent_tag, depth, child_tag, text, 2);
}

TextTriple part_one(ElementCallback callback, XmlInputStream& stream, ObjectNode* node,
                    const std::string& element_tag, const std::string& parent_tag, int depth,
                    const std::string& child_tag) {
    return callback(stream, node, element_tag, parent_tag, depth, child_tag, empty_string, 1);
}

// Working storage of a walk through nested children, kept between calls so that reading a body
// does not allocate it again for every child.
struct WalkScratch {
    std::vector<OpenChild> open;
    std::vector<TextTriple> pieces;
    bool busy = false;
};

TextTriple join_pieces(std::vector<TextTriple>& pieces) {
    if (pieces.size() == 1)
        return std::move(pieces.front());
    TextTriple result;
    std::size_t sizes[3] = {0, 0, 0};
    for (const TextTriple& piece : pieces) {
        sizes[0] += piece.first.size();
        sizes[1] += piece.second.size();
        sizes[2] += piece.third.size();
    }
    result.first.reserve(sizes[0]);
    result.second.reserve(sizes[1]);
    result.third.reserve(sizes[2]);
    for (const TextTriple& piece : pieces)
        result.triple_append(piece);
    return result;
}

// Walks the children of the nested child whose start tag has just been read, and everything below
// them, without recursion. The result is a sequence of pieces in document order: each child's
// part-1 result stands ahead of its content. A nested child's part-1 result is known only once its
// children are read, so a placeholder keeps its place; the pieces are joined once at the end, which
// keeps the cost linear however deep the nesting.
TextTriple walk_nested(WalkScratch& scratch, ObjectKind kind, ElementCallback callback,
                       XmlInputStream& stream, ObjectNode* node, const std::string& element_tag,
                       const std::string& parent_tag, int depth, const std::string& child_tag) {
    std::vector<OpenChild>& open = scratch.open;
    std::vector<TextTriple>& pieces = scratch.pieces;
    open.clear();
    pieces.clear();
    open.push_back(OpenChild{parent_tag, child_tag, depth, 0});
    pieces.emplace_back();
    std::string parent = child_tag; // whose children are read next
    int child_depth = depth + 1;    // and the depth of those children
    std::string tag;
    std::string ws;
    while (!open.empty()) {
        expect_tag_start(stream, element_tag);
        bool empty_element = false;
        if (!next_child(stream, parent, tag, ws, empty_element)) {
            // The nested child on top has no further child: it is done.
            const OpenChild done = std::move(open.back());
            open.pop_back();
            pieces[done.head_piece] = part_one(callback, stream, node, element_tag, done.parent_tag,
                                               done.depth, done.child_tag);
        } else if (empty_element) {
            pieces.push_back(
                part_one(callback, stream, node, element_tag, parent, child_depth, tag));
        } else if (is_ignored_child(kind, parent, tag, pass_number)) {
            skip_to_tag(stream, tag, CLOSE_TAG);
            pieces.push_back(
                part_one(callback, stream, node, element_tag, parent, child_depth, tag));
        } else if (next_is_tag_start(stream)) {
            open.push_back(OpenChild{parent, tag, child_depth, pieces.size()});
            pieces.emplace_back();
        } else {
            TextTriple content = read_leaf_element(callback, stream, node, element_tag, parent, tag,
                                                   child_depth, ws);
            current_body_text += content.second;
            expect_closing_tag(stream, tag);
            pieces.push_back(
                part_one(callback, stream, node, element_tag, parent, child_depth, tag));
            pieces.push_back(std::move(content));
        }
        if (!open.empty()) {
            parent = open.back().child_tag;
            child_depth = open.back().depth + 1;
        }
    }
    return join_pieces(pieces);
}

} // namespace

TextTriple walk_elements(ObjectKind kind, ElementCallback callback, XmlInputStream& stream,
                         ObjectNode* node, const std::string& element_tag,
                         const std::string& parent_tag, int depth, bool& more) {
    more = true;
    std::string tag;
    std::string ws;
    expect_tag_start(stream, element_tag);
    bool empty_element = false;
    if (!next_child(stream, parent_tag, tag, ws, empty_element)) {
        more = false;
        return TextTriple();
    }
    if (empty_element) {
        // <X/>: an empty child, which has nothing to skip or read.
        return part_one(callback, stream, node, element_tag, parent_tag, depth, tag);
    }
    if (is_ignored_child(kind, parent_tag, tag, pass_number)) {
        skip_to_tag(stream, tag, CLOSE_TAG);
        return part_one(callback, stream, node, element_tag, parent_tag, depth, tag);
    }
    if (next_is_tag_start(stream)) {
        thread_local WalkScratch shared;
        if (shared.busy) {
            WalkScratch own; // a callback that walks on its own gets storage of its own
            own.busy = true;
            return walk_nested(own, kind, callback, stream, node, element_tag, parent_tag, depth,
                               tag);
        }
        shared.busy = true;
        TextTriple result =
            walk_nested(shared, kind, callback, stream, node, element_tag, parent_tag, depth, tag);
        shared.busy = false;
        return result;
    }
    TextTriple content =
        read_leaf_element(callback, stream, node, element_tag, parent_tag, tag, depth, ws);
    current_body_text += content.second;
    expect_closing_tag(stream, tag);
    TextTriple result = part_one(callback, stream, node, element_tag, parent_tag, depth, tag);
    result.triple_append(content);
    return result;
}

TextTriple walk_field_elements(ElementCallback callback, XmlInputStream& stream, ObjectNode* node,
                               const std::string& element_tag, const std::string& parent_tag,
                               int depth, bool& more) {
    return walk_elements(ObjectKind::Field, callback, stream, node, element_tag, parent_tag, depth,
                         more);
}

TextTriple walk_relation_elements(ElementCallback callback, XmlInputStream& stream,
                                  ObjectNode* node, const std::string& element_tag,
                                  const std::string& parent_tag, int depth, bool& more) {
    return walk_elements(ObjectKind::Relation, callback, stream, node, element_tag, parent_tag,
                         depth, more);
}

} // namespace qv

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

#include <optional>
#include <vector>

namespace qv {

namespace {

// A nested child whose own children are being walked: its tag, its depth and the place among the
// pieces of the result where its part-1 result goes (ahead of its children's texts). The element
// that holds it is the open child below it on the stack (or the walk's parent for the lowest). The
// stack of these replaces one level of recursion per level of nesting.
struct OpenChild {
    std::string tag;
    int depth = 0;
    std::size_t head_piece = 0; // index of its part-1 placeholder in `pieces`
};

// Working storage of a walk, kept between calls so that reading a body does not allocate it again
// for every child. The open children's tags keep their storage when the stack shrinks: `open_count`
// of them are in use.
struct WalkScratch {
    std::vector<OpenChild> open;
    std::size_t open_count = 0;
    std::vector<TextTriple> pieces;
    std::string tag;
    std::string ws;
    std::string content;
    std::string leaf_text;
    bool busy = false;
};

bool is_empty(const TextTriple& texts) {
    return texts.first.empty() && texts.second.empty() && texts.third.empty();
}

// Reads the text of a leaf whose start tag (and the whitespace behind it) has just been read and
// hands it to the callback as part 2. The second text of the result goes on the body text.
TextTriple read_leaf_element(WalkScratch& scratch, ElementCallback callback, XmlInputStream& stream,
                             ObjectNode* node, const std::string& element_tag,
                             const std::string& parent_tag, const std::string& child_tag,
                             int depth) {
    bool has_amp = false;
    bool has_wide = false;
    if (!read_text(stream, scratch.content, has_amp, has_wide))
        report_err_warn(803, element_tag, empty_string, empty_string);
    // The value is handed over with the whitespace after the start tag; most values have none.
    const std::string* text = &scratch.content;
    if (!scratch.ws.empty()) {
        scratch.leaf_text = scratch.ws;
        scratch.leaf_text += scratch.content;
        text = &scratch.leaf_text;
    }
    TextTriple content =
        callback(stream, node, element_tag, parent_tag, depth, child_tag, *text, 2);
    current_body_text += content.second;
    return content;
}

TextTriple part_one(ElementCallback callback, XmlInputStream& stream, ObjectNode* node,
                    const std::string& element_tag, const std::string& parent_tag, int depth,
                    const std::string& child_tag) {
    return callback(stream, node, element_tag, parent_tag, depth, child_tag, empty_string, 1);
}

[[gnu::noinline]] void keep_piece(std::vector<TextTriple>& pieces, TextTriple&& piece) {
    pieces.push_back(std::move(piece));
}

// Keeps a result among the pieces; most results are empty and need no place.
inline void add_piece(std::vector<TextTriple>& pieces, TextTriple&& piece) {
    if (!is_empty(piece)) [[unlikely]]
        keep_piece(pieces, std::move(piece));
}

TextTriple join_pieces(std::vector<TextTriple>& pieces) {
    std::size_t sizes[3] = {0, 0, 0};
    std::size_t filled = 0;
    TextTriple* only = nullptr;
    for (TextTriple& piece : pieces) {
        if (is_empty(piece))
            continue;
        ++filled;
        only = &piece;
        sizes[0] += piece.first.size();
        sizes[1] += piece.second.size();
        sizes[2] += piece.third.size();
    }
    if (filled == 0)
        return TextTriple();
    if (filled == 1)
        return std::move(*only);
    TextTriple result;
    result.first.reserve(sizes[0]);
    result.second.reserve(sizes[1]);
    result.third.reserve(sizes[2]);
    for (const TextTriple& piece : pieces)
        result.triple_append(piece);
    return result;
}

// Opens a nested child on the stack; its part-1 placeholder takes the next piece.
void open_child(WalkScratch& scratch, const std::string& tag, int depth) {
    if (scratch.open_count == scratch.open.size())
        scratch.open.emplace_back();
    OpenChild& child = scratch.open[scratch.open_count++];
    child.tag = tag;
    child.depth = depth;
    child.head_piece = scratch.pieces.size();
    scratch.pieces.emplace_back();
}

// Walks the children of the nested child whose start tag has just been read, and everything below
// them, without recursion. The result is a sequence of pieces in document order: each child's
// part-1 result stands ahead of its content. A nested child's part-1 result is known only once its
// children are read, so a placeholder keeps its place; empty results take no place, and the pieces
// are joined once at the end, which keeps the cost linear however deep the nesting.
TextTriple walk_nested(WalkScratch& scratch, ObjectKind kind, ElementCallback callback,
                       XmlInputStream& stream, ObjectNode* node, const std::string& element_tag,
                       const std::string& parent_tag, int depth, const std::string& child_tag) {
    std::vector<TextTriple>& pieces = scratch.pieces;
    std::string& tag = scratch.tag;
    pieces.clear();
    scratch.open_count = 0;
    open_child(scratch, child_tag, depth);
    while (scratch.open_count != 0) {
        // The innermost open child, whose children are read next, and the element that holds it.
        const std::size_t top = scratch.open_count - 1;
        const std::string& parent = scratch.open[top].tag;
        const int child_depth = scratch.open[top].depth + 1;
        expect_tag_start(stream, element_tag);
        bool empty_element = false;
        if (!next_child(stream, parent, tag, scratch.ws, empty_element)) {
            // The nested child on top has no further child: it is done.
            const std::string& holder = top == 0 ? parent_tag : scratch.open[top - 1].tag;
            const OpenChild& done = scratch.open[top];
            TextTriple head =
                part_one(callback, stream, node, element_tag, holder, done.depth, done.tag);
            if (!is_empty(head))
                pieces[done.head_piece] = std::move(head);
            --scratch.open_count;
        } else if (empty_element) {
            add_piece(pieces,
                      part_one(callback, stream, node, element_tag, parent, child_depth, tag));
        } else if (is_ignored_child(kind, parent, tag, pass_number)) {
            skip_to_tag(stream, tag, CLOSE_TAG);
            add_piece(pieces,
                      part_one(callback, stream, node, element_tag, parent, child_depth, tag));
        } else if (next_is_tag_start(stream)) {
            // `parent` may move with the stack: it is not used after this.
            open_child(scratch, tag, child_depth);
        } else {
            TextTriple content = read_leaf_element(scratch, callback, stream, node, element_tag,
                                                   parent, tag, child_depth);
            expect_closing_tag(stream, tag);
            add_piece(pieces,
                      part_one(callback, stream, node, element_tag, parent, child_depth, tag));
            add_piece(pieces, std::move(content));
        }
    }
    return join_pieces(pieces);
}

} // namespace

TextTriple walk_elements(ObjectKind kind, ElementCallback callback, XmlInputStream& stream,
                         ObjectNode* node, const std::string& element_tag,
                         const std::string& parent_tag, int depth, bool& more) {
    thread_local WalkScratch shared;
    // A callback that walks on its own gets storage of its own: the tag it was handed lies in the
    // storage of the walk that called it.
    std::optional<WalkScratch> own;
    WalkScratch& scratch = shared.busy ? own.emplace() : shared;
    struct Claim {
        WalkScratch& scratch;
        explicit Claim(WalkScratch& s) : scratch(s) { scratch.busy = true; }
        ~Claim() { scratch.busy = false; }
        Claim(const Claim&) = delete;
        Claim& operator=(const Claim&) = delete;
    } claim(scratch);

    more = true;
    std::string& tag = scratch.tag;
    expect_tag_start(stream, element_tag);
    bool empty_element = false;
    if (!next_child(stream, parent_tag, tag, scratch.ws, empty_element)) {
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
    if (next_is_tag_start(stream))
        return walk_nested(scratch, kind, callback, stream, node, element_tag, parent_tag, depth,
                           tag);
    TextTriple content =
        read_leaf_element(scratch, callback, stream, node, element_tag, parent_tag, tag, depth);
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

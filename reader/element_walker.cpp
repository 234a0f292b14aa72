#include "reader/element_walker.h"

#include "containers/text_triple.h"
#include "diagnostics/reporter.h"
#include "diagnostics/thread_objects.h"
#include "reader/element_filter.h"
#include "settings/run_state.h"
#include "settings/tables.h"
#include "xml/tag_navigation.h"
#include "xml/tag_reader.h"
#include "xml/xml_input_stream.h"

#include <vector>

namespace qv {

namespace {

// A nested child whose own children are being walked: its tag, its depth and the place among the
// pieces of the result where its part-1 result goes (ahead of its children's texts). The element
// that holds it is the open child below it on the stack (or the walk's parent for the lowest). The
// stack of these replaces one level of recursion per level of nesting.
struct OpenChild {
    ElementName code = ElementName::other;
    std::string own_tag; // the tag when it is not one of the known names
    int depth = 0;
    std::size_t head_piece = 0; // index of its part-1 placeholder in `pieces`

    const std::string& tag() const {
        return code == ElementName::other ? own_tag : element_name_text(code);
    }
};

// Working storage of a walk, kept between calls so that reading a body does not allocate it again
// for every child. The open children's tags keep their storage when the stack shrinks: `open_count`
// of them are in use.
struct WalkScratch {
    std::vector<OpenChild> open;
    std::size_t open_count = 0;
    std::vector<TextTriple> pieces;
    std::string tag; // the child's tag when it is not one of the known names
    std::string ws;
    std::string content;
    // What was read in place of the last child; for `leaf_read` its text, which lies in the
    // stream's buffer until the next read. Kept here rather than in each `Child`, which then needs
    // no clearing of its own.
    InPlaceChild in_place;
    ElementNames part_one_wanted = every_element_name; // the children whose part-1 call is made
    bool busy = false;
};

bool is_empty(const TextTriple& texts) {
    return texts.first.empty() && texts.second.empty() && texts.third.empty();
}

// How the next child of an element begins.
enum class ChildStart {
    none,      // the element has no further child: its closing tag was read
    empty,     // an empty-element tag
    leaf,      // a start tag followed by text, which is still to be read
    leaf_read, // a start tag, its text (in `Child::text`) and its closing tag, all read
    nested,    // a start tag followed by a tag
};

// The child whose start was read last.
struct Child {
    ChildStart start = ChildStart::none;
    ElementName code = ElementName::other;
    const std::string* tag = nullptr;
};

// Reads the next child's start tag, the space behind it into `scratch.ws` and, where the buffer
// shows them whole, a leaf's text and closing tag. Where the buffer shows it all, it is read in
// place; otherwise, and for every error, by the general functions.
Child read_child_start(WalkScratch& scratch, XmlInputStream& stream, const std::string& element_tag,
                       const std::string& parent) {
    Child result;
    const InPlaceChild& child = scratch.in_place;
    std::string_view name;
    if (take_child_in_place(stream, parent, scratch.in_place)) {
        if (child.kind == CLOSE_TAG)
            return result;
        name = child.name;
        // Most start tags have no space behind them.
        if (child.space.empty())
            scratch.ws.clear();
        else
            scratch.ws.assign(child.space);
        if (child.kind == EMPTY_TAG) {
            result.start = ChildStart::empty;
        } else if (child.content_is_tag) {
            result.start = ChildStart::nested;
        } else if (child.leaf_taken) {
            result.start = ChildStart::leaf_read;
        } else {
            result.start = ChildStart::leaf;
        }
    } else {
        expect_tag_start(stream, element_tag);
        bool empty_element = false;
        if (!next_child(stream, parent, scratch.tag, scratch.ws, empty_element))
            return result;
        name = scratch.tag;
        result.start = empty_element               ? ChildStart::empty
                       : next_is_tag_start(stream) ? ChildStart::nested
                                                   : ChildStart::leaf;
    }
    // A known name is handed on as the program's own string; any other is copied.
    result.code = element_name_of(name);
    if (result.code != ElementName::other) {
        result.tag = &element_name_text(result.code);
    } else {
        if (name.data() != scratch.tag.data())
            scratch.tag.assign(name);
        result.tag = &scratch.tag;
    }
    return result;
}

// GCC's null-pointer check (sanitizer builds) misreads the address of another file's thread-local
// after a call here, though the right string is appended; the append goes through this.
__attribute__((no_sanitize("undefined"))) void append_body_text(const std::string& text) {
    current_body_text += text;
}

// Hands a leaf's text (with the whitespace after its start tag) to the callback as part 2, reading
// the text and the closing tag first unless `read_child_start` read them. The second text of the
// result goes on the body text.
TextTriple read_leaf_element(WalkScratch& scratch, ElementCallback callback, XmlInputStream& stream,
                             ObjectNode* node, const std::string& element_tag,
                             const std::string& parent_tag, const Child& child, int depth) {
    // A text read in place is handed on where it lies in the stream's buffer: the part-2 call reads
    // nothing from the stream, so it stays there until the callback returns.
    const bool read = child.start == ChildStart::leaf_read;
    std::string_view text;
    if (read) {
        text = scratch.in_place.text;
    } else {
        bool has_amp = false;
        bool has_wide = false;
        if (!read_text(stream, scratch.content, has_amp, has_wide))
            report_err_warn(803, element_tag, empty_string, empty_string);
        text = scratch.content;
    }
    // Most values have no whitespace after the start tag; the rest are joined with it.
    if (!scratch.ws.empty()) [[unlikely]] {
        if (read)
            scratch.content.assign(text);
        scratch.content.insert(0, scratch.ws);
        text = scratch.content;
    }
    TextTriple content = callback(stream, node, element_tag, parent_tag, depth, *child.tag, text,
                                  WalkPart::LeafValue);
    if (!content.second.empty())
        append_body_text(content.second);
    if (!read)
        expect_closing_tag(stream, *child.tag);
    return content;
}

// Passes over an ignored child whose start tag has just been read: the rest of it, up to its
// closing tag, unless that was read already.
void skip_child(XmlInputStream& stream, const Child& child) {
    if (child.start != ChildStart::leaf_read)
        skip_to_tag(stream, *child.tag, CLOSE_TAG);
}

// The part-1 call for a child of the name `code`, made only when the walk wants it.
TextTriple part_one(const WalkScratch& scratch, ElementName code, ElementCallback callback,
                    XmlInputStream& stream, ObjectNode* node, const std::string& element_tag,
                    const std::string& parent_tag, int depth, const std::string& child_tag) {
    if (!holds_name(scratch.part_one_wanted, code))
        return TextTriple();
    return callback(stream, node, element_tag, parent_tag, depth, child_tag, empty_string,
                    WalkPart::ChildEnd);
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

// Makes the part-1 call for a child of the name `code` when the walk wants it, and keeps its result
// among the pieces.
void add_part_one(WalkScratch& scratch, ElementName code, ElementCallback callback,
                  XmlInputStream& stream, ObjectNode* node, const std::string& element_tag,
                  const std::string& parent_tag, int depth, const std::string& child_tag) {
    if (holds_name(scratch.part_one_wanted, code))
        add_piece(scratch.pieces, callback(stream, node, element_tag, parent_tag, depth, child_tag,
                                           empty_string, WalkPart::ChildEnd));
}

// Opens a nested child on the stack; its part-1 placeholder takes the next piece.
void open_child(WalkScratch& scratch, const Child& opened, int depth) {
    if (scratch.open_count == scratch.open.size())
        scratch.open.emplace_back();
    OpenChild& child = scratch.open[scratch.open_count++];
    child.code = opened.code;
    if (opened.code == ElementName::other)
        child.own_tag = *opened.tag;
    child.depth = depth;
    // A child whose part-1 call is not made needs no place for its result.
    if (holds_name(scratch.part_one_wanted, opened.code)) {
        child.head_piece = scratch.pieces.size();
        scratch.pieces.emplace_back();
    }
}

// Walks the children of the nested child whose start tag has just been read, and everything below
// them, without recursion. The result is a sequence of pieces in document order: each child's
// part-1 result stands ahead of its content. A nested child's part-1 result is known only once its
// children are read, so a placeholder keeps its place; empty results take no place, and the pieces
// are joined once at the end, which keeps the cost linear however deep the nesting.
TextTriple walk_nested(WalkScratch& scratch, ObjectKind kind, ElementCallback callback,
                       XmlInputStream& stream, ObjectNode* node, const std::string& element_tag,
                       const std::string& parent_tag, int depth, const Child& nested) {
    std::vector<TextTriple>& pieces = scratch.pieces;
    pieces.clear();
    scratch.open_count = 0;
    open_child(scratch, nested, depth);
    // The innermost open child, whose children are read next: kept at hand while its children are
    // read, and taken from the stack again only when it changes.
    const std::string* parent = nullptr;
    ElementName parent_code = ElementName::other;
    int child_depth = 0;
    const auto take_top = [&] {
        const OpenChild& top = scratch.open[scratch.open_count - 1];
        parent = &top.tag();
        parent_code = top.code;
        child_depth = top.depth + 1;
    };
    take_top();
    while (true) {
        const Child child = read_child_start(scratch, stream, element_tag, *parent);
        if (child.start == ChildStart::none) {
            // The nested child on top has no further child: it is done. The element that holds
            // it is the open child below it, or the walk's parent.
            const std::size_t top = scratch.open_count - 1;
            const std::string& holder = top == 0 ? parent_tag : scratch.open[top - 1].tag();
            const OpenChild& done = scratch.open[top];
            if (holds_name(scratch.part_one_wanted, done.code)) {
                TextTriple head = callback(stream, node, element_tag, holder, done.depth,
                                           done.tag(), empty_string, WalkPart::ChildEnd);
                if (!is_empty(head))
                    pieces[done.head_piece] = std::move(head);
            }
            if (--scratch.open_count == 0)
                break;
            take_top();
            continue;
        }
        const std::string& tag = *child.tag;
        if (child.start == ChildStart::empty) {
            add_part_one(scratch, child.code, callback, stream, node, element_tag, *parent,
                         child_depth, tag);
        } else if (is_ignored_child(kind, parent_code, child.code, pass_number)) {
            skip_child(stream, child);
            add_part_one(scratch, child.code, callback, stream, node, element_tag, *parent,
                         child_depth, tag);
        } else if (child.start == ChildStart::nested) {
            open_child(scratch, child, child_depth);
            take_top();
        } else {
            TextTriple content = read_leaf_element(scratch, callback, stream, node, element_tag,
                                                   *parent, child, child_depth);
            add_part_one(scratch, child.code, callback, stream, node, element_tag, *parent,
                         child_depth, tag);
            add_piece(pieces, std::move(content));
        }
    }
    return join_pieces(pieces);
}

} // namespace

namespace {

// One child of `parent_tag`, walked with the storage `scratch`.
TextTriple walk_child(WalkScratch& scratch, ObjectKind kind, ElementCallback callback,
                      XmlInputStream& stream, ObjectNode* node, const std::string& element_tag,
                      const std::string& parent_tag, int depth, bool& more,
                      ElementNames part_one_wanted) {
    struct Claim {
        WalkScratch& scratch;
        explicit Claim(WalkScratch& s) : scratch(s) { scratch.busy = true; }
        ~Claim() { scratch.busy = false; }
        Claim(const Claim&) = delete;
        Claim& operator=(const Claim&) = delete;
    } claim(scratch);

    scratch.part_one_wanted = part_one_wanted;
    more = true;
    const Child child = read_child_start(scratch, stream, element_tag, parent_tag);
    if (child.start == ChildStart::none) {
        more = false;
        return TextTriple();
    }
    const std::string& tag = *child.tag;
    if (child.start == ChildStart::empty) {
        // <X/>: an empty child, which has nothing to skip or read.
        return part_one(scratch, child.code, callback, stream, node, element_tag, parent_tag, depth,
                        tag);
    }
    if (is_ignored_child(kind, element_name_of(parent_tag), child.code, pass_number)) {
        skip_child(stream, child);
        return part_one(scratch, child.code, callback, stream, node, element_tag, parent_tag, depth,
                        tag);
    }
    if (child.start == ChildStart::nested)
        return walk_nested(scratch, kind, callback, stream, node, element_tag, parent_tag, depth,
                           child);
    TextTriple content =
        read_leaf_element(scratch, callback, stream, node, element_tag, parent_tag, child, depth);
    TextTriple result =
        part_one(scratch, child.code, callback, stream, node, element_tag, parent_tag, depth, tag);
    result.triple_append(content);
    return result;
}

// A callback that walks on its own gets storage of its own: the tag it was handed lies in the
// storage of the walk that called it.
[[gnu::noinline]] TextTriple walk_child_aside(ObjectKind kind, ElementCallback callback,
                                              XmlInputStream& stream, ObjectNode* node,
                                              const std::string& element_tag,
                                              const std::string& parent_tag, int depth, bool& more,
                                              ElementNames part_one_wanted) {
    WalkScratch own;
    return walk_child(own, kind, callback, stream, node, element_tag, parent_tag, depth, more,
                      part_one_wanted);
}

} // namespace

TextTriple walk_elements(ObjectKind kind, ElementCallback callback, XmlInputStream& stream,
                         ObjectNode* node, const std::string& element_tag,
                         const std::string& parent_tag, int depth, bool& more,
                         ElementNames part_one_wanted) {
    // Each thread's own (diagnostics/thread_objects.h).
    constinit thread_local WalkScratch* shared_slot = nullptr;
    thread_local WalkScratch& shared = thread_object(shared_slot);
    if (shared.busy) [[unlikely]]
        return walk_child_aside(kind, callback, stream, node, element_tag, parent_tag, depth, more,
                                part_one_wanted);
    return walk_child(shared, kind, callback, stream, node, element_tag, parent_tag, depth, more,
                      part_one_wanted);
}

} // namespace qv

#include "reader/element_walker.h"

#include <vector>

#include "containers/text_triple.h"
#include "diagnostics/reporter.h"
#include "settings/report_state.h"
#include "settings/tables.h"
#include "xml/element_filter.h"
#include "xml/tag_navigation.h"
#include "xml/tag_reader.h"
#include "xml/xml_input_stream.h"

namespace qv {

namespace {

// A nested child whose own children are being walked: where it stands and what its children have
// given so far. The stack of these replaces one level of recursion per level of nesting.
struct OpenChild {
    std::string parent_tag; // the element that holds the child
    std::string child_tag;
    int depth;              // depth of the child itself
    TextTriple content;     // joined results of its children, in document order
};

// Reads the text of a leaf whose start tag (and the whitespace behind it) has just been read and
// hands it to the callback as part 2.
TextTriple read_leaf_element(ElementCallback callback, XmlInputStream& stream, ObjectNode* node,
                             const std::string& element_tag, const std::string& parent_tag,
                             const std::string& child_tag, int depth, const std::string& whitespace) {
    std::string content;
    bool has_amp = false;
    bool has_wide = false;
    if (!read_text(stream, content, has_amp, has_wide)) report_err_warn(803, element_tag, empty_string, empty_string);
    std::string text = whitespace;
    text += content;
    return callback(stream, node, element_tag, parent_tag, depth, child_tag, text, 2);
}

// A child's result: the part-1 result ahead of the child's content.
TextTriple close_child(ElementCallback callback, XmlInputStream& stream, ObjectNode* node,
                       const std::string& element_tag, const std::string& parent_tag, int depth,
                       const std::string& child_tag, const TextTriple& content) {
    TextTriple result = callback(stream, node, element_tag, parent_tag, depth, child_tag, empty_string, 1);
    result.triple_append(content);
    return result;
}

} // namespace

TextTriple walk_elements(int kind, ElementCallback callback, XmlInputStream& stream, ObjectNode* node,
                         const std::string& element_tag, const std::string& parent_tag, int depth,
                         bool& more) {
    more = true;
    std::vector<OpenChild> open;
    std::string parent = parent_tag; // whose children are read next
    int child_depth = depth;         // and the depth of those children
    std::string tag;
    std::string ws;
    for (;;) {
        // Read the next child of `parent` and produce its whole result (or open it as nested).
        TextTriple result;
        expect_tag_start(stream, element_tag);
        bool empty_element = false;
        if (!next_child(stream, parent, tag, ws, empty_element)) {
            if (open.empty()) {
                more = false;
                return TextTriple();
            }
            // The nested child on top has no further child: it is done.
            OpenChild done = std::move(open.back());
            open.pop_back();
            result = close_child(callback, stream, node, element_tag, done.parent_tag, done.depth,
                                 done.child_tag, done.content);
        } else if (empty_element) {
            // <X/>: an empty child, which has nothing to skip or read.
            result = close_child(callback, stream, node, element_tag, parent, child_depth, tag, TextTriple());
        } else if (is_ignored_child(kind, parent, tag)) {
            skip_to_tag(stream, tag, CLOSE_TAG);
            result = close_child(callback, stream, node, element_tag, parent, child_depth, tag, TextTriple());
        } else if (next_is_tag_start(stream)) {
            open.push_back(OpenChild{parent, tag, child_depth, TextTriple()});
            parent = tag;
            ++child_depth;
            continue;
        } else {
            TextTriple content =
                read_leaf_element(callback, stream, node, element_tag, parent, tag, child_depth, ws);
            current_body_text += content.second;
            expect_closing_tag(stream, tag);
            result = close_child(callback, stream, node, element_tag, parent, child_depth, tag, content);
        }
        if (open.empty()) return result;
        // The child belongs to the nested child on top: add it there and read that one's next child.
        OpenChild& holder = open.back();
        holder.content.triple_append(result);
        parent = holder.child_tag;
        child_depth = holder.depth + 1;
    }
}

TextTriple walk_field_elements(ElementCallback callback, XmlInputStream& stream, ObjectNode* node,
                               const std::string& element_tag, const std::string& parent_tag, int depth,
                               bool& more) {
    return walk_elements(222, callback, stream, node, element_tag, parent_tag, depth, more);
}

TextTriple walk_relation_elements(ElementCallback callback, XmlInputStream& stream, ObjectNode* node,
                                  const std::string& element_tag, const std::string& parent_tag,
                                  int depth, bool& more) {
    return walk_elements(333, callback, stream, node, element_tag, parent_tag, depth, more);
}

} // namespace qv

#pragma once
/// \file
/// Category spans and error/warning entries: the markup that puts an error/warning category's CSS
/// class on report text.
///
/// - `ew_span` wraps a text in "<span class=\"CLASS\">\n" ... "</span>" (no line feed after it).
/// - `highlight_ranges` copies a text with one or two byte ranges wrapped in category spans; the
/// text
///   outside and inside the spans is HTML-encoded on request, the markup never.
/// - `add_ew_text` appends one entry ("&nbsp;&nbsp;&nbsp;", the highlighted text, "<br/>\n" twice)
/// to
///   an object's text of a category. It tests no category switch and counts nothing: the recorders
///   (`add_script_err_warn`, `add_field_err_warn`, ...) do that before they call it.
///
/// Positions and lengths count bytes of the text before encoding. Category codes outside 0 to 14
/// give the empty class; ranges are clamped to the text, so no argument can read outside it.

#include <string>

namespace qv {

/// "<span class=\"" + the category's class + "\">\n" + text (HTML-encoded when `encode`) +
/// "</span>".
std::string ew_span(const std::string& text, int category, bool encode);

/// Copy of `text` with range A (category, position, length) and range B wrapped in category spans.
/// A negative position marks a range as absent. Where the ranges overlap, B's category covers the
/// shared bytes (the range that starts later, or at equal starts the longer, or the second given).
/// A first range that starts at or after the end of the text gives the empty result.
std::string highlight_ranges(const std::string& text, int category_a, int position_a, int length_a,
                             int category_b, int position_b, int length_b, bool encode);

/// The entry that `add_ew_text` appends: "&nbsp;&nbsp;&nbsp;" + the text with [position,
/// position + length) in the category's span + "<br/>\n<br/>\n"; empty for an empty text.
std::string ew_entry(const std::string& text, int category, int position, int length, bool encode);

/// Appends `ew_entry` to `ew_texts[category]`, the object's text of that category. `Texts` is the
/// object's array of 15 category texts (indexable by the category code). Nothing happens for an
/// empty text or a category outside 0 to 14.
template <class Texts>
void add_ew_text(Texts& ew_texts, const std::string& text, int category, int position, int length,
                 bool encode) {
    if (text.empty() || category < 0 || category >= 15)
        return;
    ew_texts[category] += ew_entry(text, category, position, length, encode);
}

} // namespace qv

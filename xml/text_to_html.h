#pragma once
/// \file
/// Turns the text of a report "Chunk" (a piece of a formula or of a script step) into an HTML line.
///
/// A blank is a byte from 0 to 32 other than the newline (10). `text_to_html` collapses each run
/// of blanks into one space, writes each newline after the first position as "<br/>", a newline
/// at position 0 as one space, and finally turns "&apos;" into an apostrophe. With `keep_rest`
/// true and a newline at position 0, the result is " " followed by the rest of the text unchanged
/// (no collapsing, no decoding). Other entity texts pass through.

#include <string>
#include <string_view>

namespace qv {

std::string text_to_html(std::string_view text, bool keep_rest);

/// Moves `position` over a run of blanks starting at it; true when it moved.
bool skip_blanks(const std::string& text, int& position);

} // namespace qv

#pragma once
/// \file
/// Byte-by-byte HTML encoding of text that may hold Windows-1252 bytes 128-255 (project-file texts,
/// test strings, search terms). Every byte has a fixed text in `html_char_table`:
/// control bytes and 127 become a blank, a newline "<br/>\n", the four markup characters their
/// entities, other printable ASCII stays, 128-255 become HTML 4.01 entity names of the Windows-1252
/// characters, except 129, 141, 143, 144, 157 and 173 ("$" and the decimal code), 139 and 155
/// ("&lt;", "&gt;") and 142 and 158 ("Z", "z"). Nothing in the input is recognised: "&amp;" becomes
/// "&amp;amp;".

#include <array>
#include <string>
#include <string_view>

namespace qv {

/// The text of each byte value 0-255 (constant; built at compile time).
extern const std::array<std::string_view, 256> html_char_table;

/// Replaces the contents of out with the encoding of in (out and in must be distinct strings).
void html_encode(std::string& out, const std::string& in);

/// `html_encode`, except that a reference `in` already holds is written as it stands: a numeric
/// character reference ("&#233;", "&#xE9;") or one of "&amp;", "&lt;", "&gt;", "&quot;". For a
/// text typed in the reports' own encoding (a search term): it shows as the reports' text does, and
/// never as markup, since `<`, `>`, `"` and an `&` that starts no such reference are encoded.
void html_encode_keeping_references(std::string& out, const std::string& in);

} // namespace qv

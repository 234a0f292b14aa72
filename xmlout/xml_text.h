#pragma once
/// \file
/// The text writers of "Objects.xml" and "Summary.xml".
///
/// `escape_apos` writes each apostrophe as "&apos;" and changes nothing else.
///
/// `xml_text` is the one writer every value of both documents goes through (element content and
/// attribute values alike). Its result is well-formed XML character data for any input:
/// - the five XML references "&amp;", "&lt;", "&gt;", "&quot;" and "&apos;" stay as written;
/// - other named references ("&eacute;", "&euro;", ...: the HTML 4 names the project reader
///   writes) become decimal references ("&#233;", "&#8364;"); an unknown name is text, its "&"
///   written as "&amp;";
/// - decimal and hexadecimal references stay when they name a character XML allows; any other
///   (a surrogate half, a control character, a value beyond U+10FFFF) becomes "&#65533;";
/// - "&" that opens no reference becomes "&amp;"; "<", ">", the double quote and the apostrophe
///   become "&lt;", "&gt;", "&quot;" and "&apos;";
/// - tab, line feed and carriage return become "&#9;", "&#10;" and "&#13;" (a value never breaks
///   its line), DEL becomes "&#127;", and the other control bytes (0-31) are dropped;
/// - bytes 128-255 (project texts are Windows-1252) become the decimal reference of their
///   Windows-1252 character ("&#233;" for 0xE9, "&#8364;" for 0x80).
/// ASCII text without "&", "<", ">", quotes or control characters comes back unchanged. Linear
/// time.

#include <string>

namespace qv {

std::string escape_apos(const std::string& text);
std::string xml_text(const std::string& text);

/// The code point of an HTML 4 character entity name (without "&" and ";"), or -1 when the name is
/// not one of them. Names are case-sensitive ("Eacute" and "eacute" differ).
int html_entity_code_point(const std::string& name);

/// Appends one element on a line of its own: "<tag>" + value + "</tag>" + "\n". The value is
/// taken as it is (numbers, or text already through `xml_text`).
void add_element_line(std::string& text, const char* tag, const std::string& value);

} // namespace qv

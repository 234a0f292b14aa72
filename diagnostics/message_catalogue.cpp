/*
 * Holds a constant table of numbered message templates, each with a true/false flag and a text.
 * find_catalogue_message binary-searches that table by code, and a compile-time check keeps the
 * codes strictly ascending. message_text expands a found row's text: {a}, {b} and {c} become the
 * three given strings, {15} and {17} become that many blanks, and {eol} becomes a newline. Neither
 * function changes the table.
 */
#include "diagnostics/message_catalogue.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>

namespace qv {
namespace {

// In code order; `find_catalogue_message` relies on it.
constexpr CatalogueMessage catalogue[] = {
    // Lines and names of the input (warnings).
    {102, false, "Empty input line(s) in file:\n{17}\"{a}\""},
    {202, false, "Duplicate script name(s) for non-separator script(s)\n{17}in FMP file: {a}"},
    {203, false,
     "Layout name: \"{a}\" has leading or trailing blanks\n{17}Quorvane cannot process it in a "
     "\"Go to Layout\" statement."},
    {204, false, "{a} is used twice:\n{17}\"{b}\" is kept, \"{c}\" is left out."},
    {221, false, "interpreting relation name: \"{a}\" as \"{b}\""},
    {222, false, "interpreting field name: \"{a}\" as \"{b}\""},
    // Input text files.
    {401, false, "Script or field definition text file is in an unknown format"},
    {402, false, "Script footer:\n\"{a}\"\n{15}is in an unknown format"},
    {403, false, "Unknown file name: \"{a}\"\n{15}in footer:\n\"{b}\""},
    {404, false,
     "Duplicate script text file;\nscript text for FileMaker file: \"{a}\"\nhas already been "
     "read\nfrom script text file: \"{b}\""},
    {421, false, "Could not open file:\n{15}\"{a}\""},
    {431, false, "File Name: \"{a}\"\n    contains illegal character(s); it will be ignored."},
    // Checks of the model and of the project.
    {700, false,
     "Invalid pointer-to-pointer argument to function: {eol}{15}\"{a}\", object code = {b}"},
    {701, false,
     "Invalid FileMaker file name: {a}{eol}{15}in footer of field definitions text file."},
    {702, false, "Unknown file name: {a}{eol}{15}while processing {b} section of Quorvane_dat.tab"},
    {703, true, "Unexpected end-of-file in the Quorvane_dat.tab file"},
    {704, false, "Field definition text format error"},
    {705, false, "Can't find this field name in the table:\n{a}"},
    {706, false, "Field name:\n{a}\n{15}duplicates name already processed: {b}"},
    {707, false, "\"{a}\"\n{15}is an invalid relation-field combination in the \"_dat\" file."},
    {708, true, "{a} table: memory allocation error"},
    {709, false, "while scanning formula:\n{15}{a}\n{15}while processing character: {b}"},
    {710, false, "while scanning formula:\n{15}{a}\n{15}while processing characters: {b}"},
    {711, false, "while scanning script step:\n{15}{a}\n{15}while processing script: {b}"},
    {712, false,
     "\"{a}\"\n{15}is an invalid relation-field combination\n{15}in the target of a \"Set Field\" "
     "or similar script step\n{15}in script: {b}"},
    {713, true,
     "validation failure during tree traversal;\n{15}Expected code: {a}; found code: {b}"},
    {714, false, "missing parameter in script step:\n{15}{a}\n{15}in script: {b}"},
    {715, false, "cannot find field: {a}\n{15}in file: {b}"},
    {716, false, "unexpected null pointer for field: {a}\n{15}in file: {b}"},
    {717, true, "illegal direction argument: {a} to tree pointer access function."},
    {718, true, "unexpected delimiter: {a}{15}while scanning \"Quorvane_dat.tab\" file."},
    {719, true, "unknown object class: {a}"},
    {720, false, "unexpected null pointer for relationship: {a}"},
    {722, false, "unexpected null file pointer while processing field: {a}"},
    {723, false, "unknown script step name: {a}"},
    {724, true, "istringstream failure."},
    {725, true, "attempt to read from empty input stream."},
    {726, true, "illegal {a} file pointer when creating relation: {b}"},
    {727, false, "null formula string pointer in {a}: {b}"},
    {728, false, "invalid character(s) in formula string: {a} in object: {b}"},
    {729, false, "Can't find this script name in the table:\n{a}"},
    {730, false, "{a} name is empty."},
    {731, false,
     "Unknown layout: name = \"{a}\"\n{15}(ID = {b})\n{15}in FIELDS_ON_LAYOUTS section of the "
     "Quorvane_dat file."},
    {732, true, "*** Invalid file node; expected: {a}, got: {b}"},
    {733, true, "*** Invalid FMP object node; expected: {a}, got: {b}"},
    {734, true, "*** Unexpected null FMP object pointer"},
    {735, false, "relation count of: {a} exceeded in relation list, file: {b}\n{15}relation: {c}"},
    // The XML design reports and the outputs.
    {800, true, "unable to open XML file: \"{a}\" for input."},
    {801, true, "can't find FMP file name in XML file \"{a}\"."},
    {802, true, "unable to close XML file: \"{a}\" for input."},
    {803, true, "bad tag or unexpected EOF while searching for closing tag </{a}>"},
    {804, true, "unexpected EOF while searching for tag {a}"},
    {805, true, "unexpected closing tag </{a}>\n{15}while processing XML element <{b}>"},
    {806, false, "unexpected XML tag {a} while processing XML value <{b}>"},
    {807, true, "unexpected EOF in XML file"},
    {808, true, "illegal character in XML input: decimal code = ({a})"},
    {809, true, "unexpected closing tag </{a}>\n{15}while processing XML element <{b}>"},
    {810, true, "illegal character(s) in value of XML <{a}>: {b}"},
    {811, true, "unexpected tag or EOF following value of XML element <{a}>"},
    {812, true, "illegal XML reference type in FIELD object: {a}"},
    {813, true, "illegal ancestor-target reference:\n{15}ancestor = {a}\n{15}target = {b}"},
    {814, true, "can't find object name = {a}\n{15}or ID = {b}"},
    {815, true, "illegal XML reference type in SCRIPT object: {a}"},
    {816, false,
     "object name \"{a}\"\n{15}doesn't correspond to object ID \"{b}\"\n{15}in object table for "
     "file \"{c}\""},
    {817, true, "illegal FMP object tag in \"switch\" statement"},
    {818, true, "bad script step XML structure"},
    {819, true, "unexpected reference type: {a} in script: {b}"},
    {824, true, "illegal XML reference type in LAYOUT object: {a}"},
    {825, true, "table width of {a} for \"TEST_STRINGS_ew\" for error code: {b} exceeds maximum."},
    {826, false,
     "during cross-reference processing\n{15}of {a},\n{15}cascade limit of {b} was exceeded."},
};

// The strict comparison also fails on a duplicated code, so each code names exactly one row.
// Because the check runs at compile time, a row added out of order stops the build instead of
// making lookups miss.
constexpr bool in_code_order() {
    for (std::size_t i = 1; i < std::size(catalogue); ++i) {
        if (catalogue[i - 1].code >= catalogue[i].code)
            return false;
    }
    return true;
}
static_assert(in_code_order(), "catalogue rows must stand in ascending code order");

// Compares only strlen(word) characters, so it tests a prefix; strncmp stops at the text's
// terminating zero, so a placeholder cut off at the end simply fails to match.
bool starts_with(const char* p, const char* word) {
    return std::strncmp(p, word, std::strlen(word)) == 0;
}

} // namespace

const CatalogueMessage* find_catalogue_message(int code) {
    const auto* end = std::end(catalogue);
    // lower_bound gives the first row whose code is not below the one sought: 705 lands on row
    // 705, and 721 lands on row 722.
    const auto* row = std::lower_bound(std::begin(catalogue), end, code,
                                       [](const CatalogueMessage& m, int c) { return m.code < c; });
    // The equality test turns that landing into a miss, so 721 gives nullptr, as does any code
    // above 826, where lower_bound returns end.
    return row != end && row->code == code ? row : nullptr;
}

std::string message_text(const CatalogueMessage& message, const std::string& a,
                         const std::string& b, const std::string& c) {
    std::string out;
    // Walks the template one character at a time, copying literal characters and expanding each
    // recognised placeholder; the arguments are inserted as they stand, so braces inside them are
    // never expanded.
    for (const char* p = message.text; *p != '\0';) {
        // A '{' that starts none of the six placeholders falls through and is copied as an
        // ordinary character, so "{d}" or "{16}" appears literally.
        if (*p == '{') {
            if (starts_with(p, "{a}")) {
                out += a;
                p += 3;
                continue;
            }
            if (starts_with(p, "{b}")) {
                out += b;
                p += 3;
                continue;
            }
            if (starts_with(p, "{c}")) {
                out += c;
                p += 3;
                continue;
            }
            // For row 421 with a set to x.txt, the result is "Could not open file:", a newline,
            // fifteen blanks, then x.txt in quotes.
            if (starts_with(p, "{15}")) {
                out.append(15, ' ');
                p += 4;
                continue;
            }
            // {17} is tested separately from {15}; these are the only two indent widths
            // recognised.
            if (starts_with(p, "{17}")) {
                out.append(17, ' ');
                p += 4;
                continue;
            }
            // {eol} gives the same single newline as a literal '\n' in the text; rows use both
            // forms.
            if (starts_with(p, "{eol}")) {
                out += '\n';
                p += 5;
                continue;
            }
        }
        // Each turn of the loop consumes either one whole placeholder or exactly one character.
        out += *p++;
    }
    // An empty argument just drops out: with a empty, row 730 gives " name is empty.".
    return out;
}

} // namespace qv

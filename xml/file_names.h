#pragma once
/// \file
/// FileMaker file names as both programs compare them.
///
/// A design report writes a file name as XML text: its File's Name and every reference's FileName
/// may hold a '"' or a '>' as it stands or as "&quot;" / "&gt;", so one file can be spelt several
/// ways. Names are therefore always compared in one form, the decoded one: each of the five XML
/// entities replaced once by its character ("&amp;lt;" gives "&lt;"), numeric references kept as
/// they stand. The project file lists names in that form already (the front end writes them from
/// the XML utility's list, which holds the decoded names).
///
/// The engine's file tree keeps each listed name as `file_tree_name` writes it (the four markup
/// characters as entities, so the name is HTML as it stands). That writing is one-to-one, so two
/// names are equal in the tree exactly when their decoded forms are equal; a name from a report is
/// looked up by `report_file_name_in_tree`.

#include <array>
#include <string>
#include <string_view>

namespace qv {

/// The decoded form of a file name written as XML text (see above).
std::string decoded_file_name(const std::string& xml_text);

/// A decoded name as the file tree keeps it: "&", "<", ">" and '"' as entities (an "&" that opens
/// a decimal character reference of up to five digits stays), the apostrophe as it is.
std::string file_tree_name(const std::string& decoded_name);

/// The characters that a name written as XML text may spell otherwise: "&", "<", ">" and '"'.
inline constexpr auto file_name_markup = [] {
    std::array<bool, 256> table{};
    for (const unsigned char ch : {'&', '<', '>', '"'})
        table[ch] = true;
    return table;
}();

/// True when a name written as XML text holds none of "&", "<", ">" and '"': it is then its own
/// decoded form and its own file-tree form, and needs no copy. (Inline and by table: every
/// reference asks.)
inline bool is_plain_file_name(std::string_view xml_text) {
    for (const char ch : xml_text) {
        if (file_name_markup[static_cast<unsigned char>(ch)])
            return false;
    }
    return true;
}

/// The file-tree form of a name written as XML text: `file_tree_name(decoded_file_name(text))`.
std::string report_file_name_in_tree(const std::string& xml_text);

} // namespace qv

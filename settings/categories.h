#pragma once
/// \file
/// The error/warning categories and their parallel tables. Every table has `EW_SIZE` entries and
/// is indexed by the category code without a bound test: callers pass 0 to 14.
///
/// A category is switched on by an "--OPTIONS--" line of the project file made of its code name,
/// ": " and "yes" (`ew_option_looked_for` says which codes the reader looks for). A category page
/// is named by its anchor plus ".html" and headed by its title; an occurrence's highlighted stretch
/// is wrapped in a span of the category's CSS class.

#include <array>
#include <string_view>

namespace qv {

enum EwCategory : int {
    NO_ERR = 0,
    FOUND_IT = 1,
    SCR_ERR = 2,
    FILE_MISSG = 3,
    USES_IP = 4,
    LDG_TRLG_BLNK = 5,
    EMB_PER = 6,
    PARAM_MISSG = 7,
    HAS_HALT = 8,
    LAY_DEP = 9,
    HAS_DEL = 10,
    MAC_DEP = 11,
    WIN_DEP = 12,
    USES_SQL = 13,
    MT_TEST = 14,
};

inline constexpr int EW_SIZE = 15;

/// Code names ("SCR_ERR", ...); the option key of category c is `ew_code_names[c]` + ": ".
inline constexpr std::array<std::string_view, EW_SIZE> ew_code_names = {
    "NO_ERR",        "FOUND_IT", "SCR_ERR",     "FILE_MISSG", "USES_IP",
    "LDG_TRLG_BLNK", "EMB_PER",  "PARAM_MISSG", "HAS_HALT",   "LAY_DEP",
    "HAS_DEL",       "MAC_DEP",  "WIN_DEP",     "USES_SQL",   "MT_TEST",
};
/// True for the codes whose option key the project reader looks for (all but 4, 7 and 14).
inline constexpr std::array<bool, EW_SIZE> ew_option_looked_for = {
    true, true, true, true, false, true, true, false, true, true, true, true, true, true, false,
};
/// Page and anchor names ("FatalErrors", ...); a category page's file is the name + ".html".
inline constexpr std::array<std::string_view, EW_SIZE> ew_anchors = {
    "no_error",         "found_it",     "FatalErrors",  "MissingFileRefs", "IPaddressCalls",
    "LdgTrlgBlnk",      "EmbedPeriod",  "MissgParam",   "HaltStatements",  "LayoutDependent",
    "DeleteStatements", "MacDependent", "WinDependent", "SQLstatements",   "EmptyStringTest",
};
/// Display titles ("Fatal Errors", ...), written unencoded.
inline constexpr std::array<std::string_view, EW_SIZE> ew_titles = {
    "no_error",
    "found_it",
    "Fatal Errors",
    "Calls to Missing Files",
    "IP Address Calls",
    "Names with Leading/Trailing Blank",
    "Object Names with Embedded Period",
    "Missing Optional Script Step Params",
    "Halt Statements",
    "Layout Dependencies",
    "Delete Statements",
    "Mac Dependencies",
    "Win Dependencies",
    "SQL Statements",
    "Empty String Test",
};
/// CSS classes of the category spans ("scripterror", "hasMissingFile", ...).
inline constexpr std::array<std::string_view, EW_SIZE> ew_css_classes = {
    "",
    "findResult",
    "scripterror",
    "hasMissingFile",
    "uses_IPaddress",
    "ldg_trlg_blnk",
    "embedded_period",
    "param_Missing",
    "hasHalt",
    "hasLayoutCode",
    "hasDelete",
    "hasPlatformCode",
    "hasPlatformCode",
    "hasSQLCode",
    "hasEmptyTest",
};

/// Project totals of the error/warning recorders, 0 at start; the project reader sets them to 0
/// again when it reaches "--OPTIONS--".
/// - `ew_occurrence_totals[c]`: every occurrence recorded while c is on;
/// - `ew_object_totals[c]`: objects that recorded c at least once;
/// - `ew_file_totals[c]`: files with at least one such object.
extern int ew_occurrence_totals[EW_SIZE];
extern int ew_object_totals[EW_SIZE];
extern int ew_file_totals[EW_SIZE];

/// Sets the three total arrays to 0.
void reset_ew_totals();

} // namespace qv

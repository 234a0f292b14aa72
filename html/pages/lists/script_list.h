#pragma once
/// \file
/// A file's script list in seven orders ("f<n>_Scripts_<Order>.html" in its "Script" folder):
/// custom order (every script, separators as spanning rows), ID, name, errors, used-by, uses and
/// sets counts (the scripts that are not separators). A file without scripts gets the custom-order
/// page with a notice only.

#include <string>

namespace qv {

struct FmpFile;
struct ScriptObject;

/// Sort keys of the script pages (the sort keys of `script_list_table`).
enum ScriptSortKey {
    SCRIPT_SORT_CUSTOM = 0,
    SCRIPT_SORT_ERR = 1,
    SCRIPT_SORT_USED_BY = 2,
    SCRIPT_SORT_USES = 3,
    SCRIPT_SORT_SETS = 4,
    SCRIPT_SORT_ID = 5,
    SCRIPT_SORT_NAME = 6,
};

/// True when `b`, standing right after `a`, belongs before it under `key`. Counts descend, names
/// ascend case-blind, equal names by ascending ID; the custom order and the ID ascend; any key
/// outside 0 to 6 orders by name.
bool script_list_out_of_order(const ScriptObject& a, const ScriptObject& b, int key);

/// The spanning row of a separator script: a rule for the name "-", else the name as a comment.
std::string separator_script_row(const ScriptObject& script);
/// The ID of a listed script as a link to its frameset page, opened beside the list.
std::string script_details_link(const ScriptObject& script);
/// The script's row: the separator row for a separator, else bullet, counts, ID link and name.
std::string script_list_row(const ScriptObject& script);

void write_script_lists(FmpFile& file);

} // namespace qv

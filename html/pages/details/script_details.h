#pragma once
/// \file
/// The detail pages of one script: its frameset, its details panel (the script's heading with its
/// text, or the headings of every script its cascade of calls meets) and its cross-reference
/// panel (what uses the script, what it uses and sets, and the cascade of its script calls).
///
/// The cascade stops at nine levels below the script and after `output_limit` expansions; each
/// line refused by the output limit gets a note on the panel and message 826. The run's largest
/// expansion count is kept in `max_cascade_depth`. A script text links every script it performs
/// to its heading on the same panel: scripts the cascade stopped before are named, each with its
/// anchor, in a closing list under "Scripts Beyond the Cascade".

#include <ostream>
#include <string>

namespace qv {

struct ScriptObject;

/// The heading of `shown` on the details panel of `page`: anchor, name (with its file's name when
/// it lies in another file), separator marker, and the script's text.
std::string script_heading(const ScriptObject& page, const ScriptObject& shown);

/// One cascade line at `level` on the cross-reference panel of `root`.
std::string script_cascade_line(const ScriptObject& root, const ScriptObject& script, int level);

/// The cascade of `root`'s calls: its own heading and line, then everything below. Returns the
/// number of expansions.
int write_script_cascade(const ScriptObject& root, std::ostream& details, std::ostream& xref);

/// The three pages of a script (null: nothing); counted for the progress line.
void write_script_details(ScriptObject* script);

} // namespace qv

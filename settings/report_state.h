#pragma once
/// \file
/// Program-wide page streams and the context of the page being written, shared by the readers and
/// the HTML report. Each stream is constructed closed before `main`, opened on one page at a time
/// and closed before the next page of its kind; the details and cross-reference panels of one
/// object are open together.

#include "diagnostics/output_file.h"

#include <string>

namespace qv {

struct FmpFile;
struct ScriptObject;
struct FieldObject;
struct EwListPage;

// ---- Page streams
// ----------------------------------------------------------------------------------

extern OutputFile list_page_stream;     ///< the object-list page being written
extern OutputFile frameset_stream;      ///< every frameset page (per file and per object)
extern OutputFile dashboard_stream;     ///< project summary, obsolete and dashboard pages
extern OutputFile details_panel_stream; ///< the "_D" panel of the current object
extern OutputFile xref_panel_stream;    ///< the "_X" panel of the current object
extern OutputFile encodings_stream;     ///< "HTMLencodings.html"

/// Other names the page families use for the same streams.
inline OutputFile& object_list_stream = list_page_stream;
inline OutputFile& frameset_page_stream = frameset_stream;

// ---- Detail-page context
// ---------------------------------------------------------------------------

/// The file whose detail pages are being written (a relationship's master file).
extern FmpFile* current_details_file;
/// The script whose detail pages are being written (script detail pages only).
extern ScriptObject* current_details_script;
/// The field whose detail pages are being written (field detail pages only).
extern FieldObject* current_details_field;
/// 0: cross-reference entries link into the current details panel; other: file prefix and name.
extern int xref_entry_mode;
/// Path stem of the current object's detail pages: details folder, "/", kind word, "/", "f",
/// file number, "_", kind letter.
extern std::string details_page_prefix;
/// Kind letter of the current object's pages ('S', 'F', 'R' or 'L'); NUL at start.
extern char details_kind_letter;
/// `report_root` + "/Details/" + the current file's folder name (set by `set_current_details_dir`).
extern std::string current_details_dir;
/// The category page being written.
extern EwListPage* current_ew_page;

// ---- Reading context
// --------------------------------------------------------------------------------

/// The second texts of the current body read so far (pass 2 empties it before each field body and
/// each top-level child of a script body; pass 1 never does).
extern thread_local std::string current_body_text;

/// Puts the context values above back to their start values; closes no stream.
void reset_report_state();

} // namespace qv

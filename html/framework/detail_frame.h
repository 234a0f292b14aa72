#pragma once
/// \file
/// The frame of every object's detail pages, for the four kinds alike: where the pages lie, the
/// object's frameset page (details panel left, cross-reference panel right), the heads
/// and ends of both panels, the caption and the prev/next cell.
///
/// An object's three pages lie in its kind's folder of its file's folder: "f<n>_<L><k>.html"
/// (frameset), "..._D.html" (details panel) and "..._X.html" (cross-reference panel), k being the
/// object's creation order. Builders return their text; `DetailPanels` opens both panels on the
/// program-wide panel streams and closes them (a page that cannot be opened or closed ends the
/// run).
///
/// Each page's place, its kind folder of the report tree and its path, comes from
/// model/report_tree.h.

#include "diagnostics/report_folders.h"
#include "model/objects.h"

#include <ostream>
#include <string>

namespace qv {

/// One of the object's pages: "f<n>_<L><k>" + `ending` + ".html" ("" for the frameset page, "_D"
/// and "_X" for the panels) in its kind's folder of its file's folder.
OutputPath detail_page_output(const ObjectNode& object, const char* ending);

/// "<span class=\"pagesubhead\">\n" + file display name + ": " + name + " (" + ID + ")</span>" +
/// "<br/>\n".
std::string object_caption(const ObjectNode& object);
/// The "PrevNext" cell, with links to the frameset pages of the objects created just before and
/// after this one in its file (the next one bounded by the number of objects of the kind in the
/// file), then the end of the head row and head table.
std::string prev_next_row(const ObjectNode& object);

/// The frameset page: two equal columns, the details panel ("f<n>_Detl_Panel") and the
/// cross-reference panel ("f<n>_Xref_Panel").
std::string object_frameset_page(const ObjectNode& object);
/// Writes the frameset page on `frameset_stream`.
void write_object_frameset(const ObjectNode& object);

/// The details panel from "<html>" to the caption and its empty line; base target "f<n>_Details".
std::string details_panel_head(const ObjectNode& object);
/// The cross-reference panel from "<html>" to the caption and its rule; base target
/// "f<n>_Detl_Panel".
std::string xref_panel_head(const ObjectNode& object);
/// "<p><hr/></p>\n", the page end and a line end.
std::string details_panel_end();
/// "\n<br/><hr/>", the page end and a line end.
std::string xref_panel_end();

/// Both panels of one object, open from construction (heads written) to `close` (ends written).
class DetailPanels {
  public:
    explicit DetailPanels(const ObjectNode& object);
    DetailPanels(const DetailPanels&) = delete;
    DetailPanels& operator=(const DetailPanels&) = delete;
    std::ostream& details();
    std::ostream& xref();
    /// Ends and closes the details panel, then the cross-reference panel.
    void close();
    /// The same with the panels' end texts given (a kind whose panels end otherwise).
    void close(const std::string& details_end, const std::string& xref_end);

  private:
    OutputPath details_;
    OutputPath xref_;
};

} // namespace qv

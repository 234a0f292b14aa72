#pragma once
/// \file
/// Expected page texts of the shop project (tests/html/pages/shop_fixture.h), written out by hand
/// from the page layouts: the list-page head and tail, the sort heads, the detail-panel heads and
/// the cross-reference entries. Each function spells its page piece literally; only the file's
/// number, display name and the few values a caller names are filled in.

#include "html/markup/page_markup.h"

#include <string>
#include <vector>

namespace qv::test::expected {

/// The three style-sheet links of the detail pages.
inline std::string detail_style_links() {
    return "<LINK REL=STYLESHEET TYPE=\"text/css\"\n"
           "HREF=\"../../../Details/html/quorvaneCore.css\">\n"
           "<LINK REL=STYLESHEET TYPE=\"text/css\"\n"
           "HREF=\"../../../Details/html/quorvaneScriptDetail.css\">\n"
           "<LINK REL=STYLESHEET TYPE=\"text/css\"\n"
           "HREF=\"../../../Details/html/quorvaneDetails.css\">\n";
}

/// The navigation cell of one kind on a list page of file `n` (all of whose outputs are `on`).
inline std::string nav_cell(const std::string& n, const std::string& kind, bool selected, bool on) {
    const std::string shown = on ? kind : "(" + kind + ")";
    if (selected)
        return "<td class=\"ObjectNav_Selected\">\n\n" + shown + "</td>\n\n";
    return "<td class=\"ObjectNav\">\n\n<a href=\"../f" + n + "_Main" + kind +
           ".html\"  class=\"ObjectNav\"\n target=\"_parent\">\n\n" + shown + "</a>\n</td>\n\n";
}

/// The head of a list page of file `n` named `name`: kind word `kind` (selected in the menu), the
/// outputs given as on/off for Relation, Field, Script, Layout.
inline std::string list_head(const std::string& n, const std::string& name, const std::string& kind,
                             const bool on[4]) {
    const char* kinds[4] = {"Relation", "Field", "Script", "Layout"};
    std::string text = "<html>\n<head>\n<title>\n" + kind + " List: " + name +
                       "</title>\n<base target=\"f" + n + "_Details\">\n\n";
    for (const char* sheet :
         {"quorvaneCore.css", "quorvaneObjectlist.css", "quorvaneScriptDetail.css"})
        text += std::string("<link rel=\"stylesheet\" title=\"Default\"\n"
                            "href=\"../../../Details/html/") +
                sheet + "\">\n\n";
    text += "</head>\n<body>\n";
    text += "<p class=\"Menu\">\n"
            "<a href=\"../../../Details/html/Dashboard_Structure.html\"\n"
            " target=\"Dashboard\"  class=\"Menu\">\n"
            "Structure</a>\n"
            "</p>\n"
            "\n"
            "<table>\n"
            "<tr>\n"
            "<td class=\"ObjectNavFile\" COLSPAN=\"4\">\n"
            "\n" +
            name +
            "</td>\n"
            "</tr>\n"
            "\n"
            "<tr>\n";
    for (int k = 0; k < 4; ++k)
        text += nav_cell(n, kinds[k], kind == kinds[k], on[k]);
    text += "</tr>\n</table>\n\n";
    text += "\n<hr/>\n\n\n";
    return text;
}

/// The tail of a list page; `table` tells whether the page opened a table.
inline std::string list_tail(bool table) {
    return std::string(table ? "</table>\n" : "") + "<hr/>" + html_page_end() + "\n";
}

/// The custom-order row of a list table head.
inline std::string custom_row(const std::string& n, const std::string& suffix, bool selected,
                              const std::string& span) {
    if (selected)
        return "<tr>\n<td class=\"listheaderSelected\" COLSPAN=\"" + span +
               "\">\nCUSTOM SORT ORDER</td>\n</tr>\n\n";
    return "<tr>\n<td class=\"listheader\" COLSPAN=\"" + span + "\">\n<a href=\"./f" + n + suffix +
           "\" target=\"f" + n +
           "_ObjectList\"\n class=\"listheader\"\n align=\"center\">\nCUSTOM SORT ORDER</a>\n"
           "</td>\n</tr>\n\n";
}

/// One column head of a list table head; `align` is "center", "right" or "left".
inline std::string head_cell(const std::string& n, const std::string& suffix,
                             const std::string& label, const std::string& align, bool selected) {
    if (selected)
        return "<td class=\"listheaderSelected\"\n align=\"" + align + "\">\n" + label +
               "</td>\n\n";
    return "<td class=\"listheader\">\n<a href=\"./f" + n + suffix + "\" target=\"f" + n +
           "_ObjectList\"\n class=\"listheader\"\n align=\"" + align + "\">\n" + label +
           "</a>\n</td>\n\n";
}

/// A sortable column head of a list table: the page it links to, its label, its alignment and the
/// head mode of the page on which it is the selected head.
struct Column {
    const char* suffix;
    const char* label;
    const char* align;
    int mode;
};

/// A list table head of file `n`: table start, the column groups, the head row with the
/// custom-order row (selected in head mode 0) and the column heads.
inline std::string table_head(const std::string& n, const std::string& column_groups,
                              const std::string& custom_suffix, const std::string& span,
                              const std::vector<Column>& columns, int mode) {
    std::string text = "<table class=\"scriptlist\">\n" + column_groups +
                       "\n<tr class=\"scriptlist\"\n valign=\"bottom\">\n\n";
    text += custom_row(n, custom_suffix, mode == 0, span);
    for (const Column& c : columns)
        text += head_cell(n, c.suffix, c.label, c.align, mode == c.mode);
    return text + "</tr>\n\n";
}

/// The head of a details or cross-reference panel: title, base target, style sheets, head table
/// with its first cell (`kind` + " " + `cell`).
inline std::string panel_head(const std::string& title, const std::string& base,
                              const std::string& kind, const std::string& cell) {
    return "<html>\n<head>\n<META HTTP-EQUIV=\"Content-Type\"\n"
           "CONTENT=\"text/html; charset=iso-8859-1\">\n<title>\n" +
           title + "</title>\n<base target=\"" + base + "\">\n\n" + detail_style_links() +
           "</head>\n\n\n"
           "<table margin-left=\"0%\" width=\"100%\" valign=\"top\" class=\"pagehead\">\n"
           "<colgroup span=\"1\" width=\"30%\" align=\"left\">\n"
           "<colgroup span=\"1\" width=\"70%\" align=\"right\">\n"
           "<tr>\n"
           "<td class=\"pagehead\">\n\n" +
           kind + " " + cell + "</td>\n";
}

/// A prev/next link of a details panel head (3 lines).
inline std::string prev_next(const std::string& page, const std::string& n,
                             const std::string& text) {
    return "<a href=\"" + page + "\" \n class=\"slink_prev_next\" target=\"f" + n +
           "_Detl_Xref_Panel\">\n" + text + "</a>\n";
}

/// The caption of both panels.
inline std::string caption(const std::string& title) {
    return "<span class=\"pagesubhead\">\n" + title + "</span><br/>\n";
}

/// The frameset page of an object: `folder` "File_<n>/<Kind>", `stem` "f<n>_<L><k>".
inline std::string frameset(const std::string& title, const std::string& folder,
                            const std::string& stem, const std::string& n) {
    return "<html>\n<head>\n<title>\n" + title + "</title>\n\n" + detail_style_links() +
           "</head>\n\n\n<frameset cols=\"*,*\">\n<frame src=\"../../../Details/" + folder + "/" +
           stem + "_D.html\"\nname=\"f" + n + "_Detl_Panel\">\n<frame src=\"../../../Details/" +
           folder + "/" + stem + "_X.html\"\nname=\"f" + n +
           "_Xref_Panel\">\n</frameset>\n\n</html>\n";
}

inline std::string section(const std::string& text) {
    return "<p class=\"sectionheader\">\n" + text + "</p>\n";
}
inline std::string sub(const std::string& text) {
    return "<p><span class=\"subhead\">\n" + text + "</span><br/>";
}
inline std::string none_note() {
    return "<span class=\"xref3\">\n<span class=\"usedByRefNone\">\n-- None --<br/>\n</span>"
           "</span>\n";
}
/// A mode-1 entry: prefix, name, then the object link.
inline std::string entry(const std::string& prefix, const std::string& name,
                         const std::string& link) {
    return "<span class=\"xref3\">\n\n" + prefix + name + "\n" + link + "<br/>\n</span>\n";
}
/// An object link as detail pages write it (base "../../../").
inline std::string object_link(const std::string& address, const std::string& n,
                               const std::string& id) {
    return "<a href=\"" + address + "\"\n target=\"f" + n + "_Detl_Xref_Panel\">\n(" + id + ")</a>";
}

} // namespace qv::test::expected

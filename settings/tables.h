#pragma once
/// \file
/// Program-wide constant texts and tables shared by the readers, the outputs and the XML utility.
/// Each text is defined once, here, and used unchanged; where two names for the same text must
/// both exist, the second is an alias. All are compile-time constants (no start-up order issues):
/// append them with `+=` or `<<`, or wrap them in `std::string(...)` to concatenate with `+`.

#include <array>
#include <string>
#include <string_view>

namespace qv {

/// The shared empty text: the unused texts of `report_err_warn`, the empty value wherever one is
/// needed. A `std::string` so that it binds to `const std::string&` parameters.
extern const std::string empty_string;

// ---- Versions and the project file
// ---------------------------------------------------------------

/// The engine's version: "Version 2.1" followed directly by "w".
inline constexpr std::string_view version_text = "Version 2.1w";
/// "Compiled: " + build date ("Jun 10 2004") + ", " + build time ("22:50:10").
extern const std::string build_date_text;
/// The project file, opened by this bare name in the current folder.
inline constexpr std::string_view project_file_name = "Quorvane_dat.tab";
/// Its section headers, each a line of its own, in the order the sections are read. Each section
/// is read from the first line equal to its header after the section before; then "--XMLINPUT--"
/// is sought again from the start of the file, so the report names follow the first line that is
/// exactly "--XMLINPUT--", wherever it stands (a name or term equal to it in an earlier section
/// included).
inline constexpr std::string_view begin_header = "--BEGIN--";
inline constexpr std::string_view environment_header = "--ENVIRONMENT--";
inline constexpr std::string_view files_header = "--FILES--";
inline constexpr std::string_view custom_header = "--CUSTOM--";
inline constexpr std::string_view options_header = "--OPTIONS--";
inline constexpr std::string_view search_header = "--SEARCH--";
inline constexpr std::string_view html_options_header = "--HTML_OPTIONS--";
inline constexpr std::string_view xml_input_header = "--XMLINPUT--";
inline constexpr std::array<std::string_view, 8> project_section_headers = {
    begin_header,   environment_header, files_header,        custom_header,
    options_header, search_header,      html_options_header, xml_input_header,
};
/// Title stored when the project file gives no "Project: " text. Stored HTML-encoded, as every
/// project text is, so that the pages, which write the title as stored, show it rather than take
/// it for a tag; "Summary.xml" and "Objects.xml" give the same bytes either way.
inline constexpr std::string_view no_project_title = "&lt;no project title&gt;";

// ---- Missing-object markers
// ------------------------------------------------------------------------

/// Marker texts; the index (0 to 3) is the code of the fatal error each stands for, 999 = none.
inline constexpr std::array<std::string_view, 4> missing_object_markers = {
    "&lt;unknown&gt;",
    "&lt;File Missing&gt;",
    "&lt;Field Missing&gt;",
    "&lt;Relationship Missing&gt;",
};
inline constexpr int no_marker_code = 999;

// ---- Report tree: folders, pages
// -------------------------------------------------------

inline constexpr std::string_view details_folder = "Details";
inline constexpr std::string_view html_folder = "html";
inline constexpr std::string_view extras_folder = "QuorvaneExtras";
inline constexpr std::string_view page_prefix = "f";
inline constexpr std::string_view html_suffix = ".html";
inline constexpr std::string_view objects_xml_name = "Objects.xml";
inline constexpr std::string_view summary_xml_name = "Summary.xml";
inline constexpr std::string_view index2_page_name = "Index2.html";
inline constexpr std::string_view encodings_page_name = "HTMLencodings.html";
inline constexpr std::string_view dashboard_structure_page = "Dashboard_Structure.html";
inline constexpr std::string_view dashboard_main_page = "dashboard_main.html";
inline constexpr std::string_view blank_page = "blank.html";
inline constexpr std::string_view structure_page = "Structure.html";
inline constexpr std::string_view analysis_page = "Analysis.html";
inline constexpr std::string_view dependency_page = "Dependency.html";
inline constexpr std::string_view obsolete_page = "Obsolete_Objs.html";
inline constexpr std::string_view ew_list_page = "EW_List.html";
inline constexpr std::string_view search_list_page = "Search_List.html";
inline constexpr std::string_view err_warn_page = "Err_Warn.html";
inline constexpr std::string_view search_results_page = "Search_Results.html";

/// The list-page suffixes of each kind and their sort keys are in model/object_kind.h.

// ---- Frames
// --------------------------------------------------------------------------------------

inline constexpr std::string_view dashboard_frame = "Dashboard";
inline constexpr std::string_view dashboard_main_frame = "Dashboard_Main";
inline constexpr std::string_view dashboard_details_frame = "Dashboard_Details";
inline constexpr std::string_view object_list_frame_end = "_ObjectList";
inline constexpr std::string_view detl_xref_panel_frame_end = "_Detl_Xref_Panel";
inline constexpr std::string_view detl_panel_frame_end = "_Detl_Panel";
inline constexpr std::string_view xref_panel_frame_end = "_Xref_Panel";
inline constexpr std::string_view details_frame_end = "_Details";

// ---- Style sheets
// --------------------------------------------------------------------------------

inline constexpr std::string_view core_css = "quorvaneCore.css";
inline constexpr std::string_view objectlist_css = "quorvaneObjectlist.css";
inline constexpr std::string_view script_detail_css = "quorvaneScriptDetail.css";
inline constexpr std::string_view details_css = "quorvaneDetails.css";
inline constexpr std::string_view main_css = "quorvaneMain.css";
inline constexpr std::string_view dashboard_css = "quorvaneDashboard.css";

/// Style-sheet links of every detail page (frameset and panels), two folders below "Details":
/// for quorvaneCore.css, quorvaneScriptDetail.css and quorvaneDetails.css in this order,
/// "<LINK REL=STYLESHEET TYPE=\"text/css\"\nHREF=\"../../../Details/html/" + name + "\">\n".
inline constexpr std::string_view details_css_links =
    "<LINK REL=STYLESHEET TYPE=\"text/css\"\nHREF=\"../../../Details/html/quorvaneCore.css\">\n"
    "<LINK REL=STYLESHEET "
    "TYPE=\"text/css\"\nHREF=\"../../../Details/html/quorvaneScriptDetail.css\">\n"
    "<LINK REL=STYLESHEET TYPE=\"text/css\"\nHREF=\"../../../Details/html/quorvaneDetails.css\">\n";
inline constexpr std::string_view detail_page_style_links = details_css_links;
inline constexpr std::string_view details_style_links = details_css_links;

// ---- CSS classes
// ---------------------------------------------------------------------------------

/// Class of a cascade line at nesting level 0 to 9.
inline constexpr std::array<std::string_view, 10> xref_level_classes = {
    "xref1", "xref2", "xref3", "xref4", "xref5", "xref6", "xref7", "xref8", "xref9", "xref10",
};

inline constexpr std::string_view menu_class = "Menu";
inline constexpr std::string_view object_nav_file_class = "ObjectNavFile";
inline constexpr std::string_view object_nav_class = "ObjectNav";
inline constexpr std::string_view object_nav_selected_class = "ObjectNav_Selected";
inline constexpr std::string_view listheader_class = "listheader";
inline constexpr std::string_view listheader_selected_class = "listheaderSelected";
inline constexpr std::string_view footer_class = "footer";
inline constexpr std::string_view scriptlist_class = "scriptlist";
inline constexpr std::string_view prev_next_class = "PrevNext";
inline constexpr std::string_view slink_prev_next_class = "slink_prev_next";
inline constexpr std::string_view scriptline1_class = "scriptline1";
inline constexpr std::string_view used_by_ref_none_class = "usedByRefNone";
inline constexpr std::string_view xref3_class = "xref3";
inline constexpr std::string_view pagesubhead_class = "pagesubhead";
inline constexpr std::string_view pagehead_class = "pagehead";
inline constexpr std::string_view summary_class = "summary";
inline constexpr std::string_view comment_class = "comment";
inline constexpr std::string_view label_class = "label";
inline constexpr std::string_view data_class = "data";
inline constexpr std::string_view data2_class = "data2";
inline constexpr std::string_view mainbutton_class = "mainbutton";

// ---- Markup pieces
// -------------------------------------------------------------------------------

inline constexpr std::string_view newline_string = "\n";
inline constexpr std::string_view tag_end_string = "\">\n";
inline constexpr std::string_view anchor_end_string = "</a>\n";
inline constexpr std::string_view para_end_string = "</p>\n";
inline constexpr std::string_view title_start_string = "<title>\n";
inline constexpr std::string_view title_end_string = "</title>\n";
inline constexpr std::string_view up_dir_string = "../";
inline constexpr std::string_view up_two_dirs_string = "../../";
inline constexpr std::string_view up_three_dirs_string = "../../../";

/// Link bases: the climb from a page to the report root, one per page depth.
/// Detail panels and detail framesets ("Details/File_<n>/<Kind>/").
inline constexpr std::string_view detail_panel_link_base = up_three_dirs_string;
/// A file's frameset pages ("Details/File_<n>/") and the pages in "Details/QuorvaneExtras/".
inline constexpr std::string_view file_folder_link_base = up_two_dirs_string;
inline constexpr std::string_view extras_link_base = up_two_dirs_string;

inline constexpr std::string_view html_open = "<html>\n";
inline constexpr std::string_view html_close = "</html>";
inline constexpr std::string_view head_open = "<head>\n";
inline constexpr std::string_view head_close = "</head>\n";
inline constexpr std::string_view content_type_line =
    "<META HTTP-EQUIV=\"Content-Type\"\nCONTENT=\"text/html; charset=iso-8859-1\">\n";
inline constexpr std::string_view base_target_open = "<base target=\"";
inline constexpr std::string_view stylesheet_link_open =
    "<link rel=\"stylesheet\" title=\"Default\"\nhref=\"";
inline constexpr std::string_view body_open = "<body>\n";
inline constexpr std::string_view body_close = "</body>\n";
inline constexpr std::string_view center_close = "</center>\n";

inline constexpr std::string_view frameset_open = "<frameset cols=\"";
inline constexpr std::string_view frameset_close = "</frameset>\n";
inline constexpr std::string_view frame_src_open = "<frame src=\"";
inline constexpr std::string_view name_attr_open = "name=\"";
inline constexpr std::string_view quote_newline = "\"\n";

inline constexpr std::string_view br_string = "<br/>";
inline constexpr std::string_view br_newline_string = "<br/>\n";
inline constexpr std::string_view hr_string = "<hr/>";
inline constexpr std::string_view anchor_name_open = "<a name=\"";
inline constexpr std::string_view anchor_name_end = "\"/a>\n";
inline constexpr std::string_view span_class_open = "<span class=\"";
inline constexpr std::string_view span_end_string = "</span>";
inline constexpr std::string_view class_attr_open = " class=\"";
inline constexpr std::string_view pagesubhead_open = "<span class=\"pagesubhead\">\n";
inline constexpr std::string_view blockquote_open = "<blockquote ";
inline constexpr std::string_view blockquote_close = "</blockquote>\n";
inline constexpr std::string_view td_class_open = "<td class=\"";
inline constexpr std::string_view td_close = "</td>\n";
inline constexpr std::string_view tr_close = "</tr>\n";
inline constexpr std::string_view table_close = "</table>\n";
inline constexpr std::string_view table_end_string = "</tr>\n</table>\n\n";
inline constexpr std::string_view nbsp_string = "&nbsp;";
inline constexpr std::string_view para_open = "<p>";
inline constexpr std::string_view strong_open = "<strong>";
inline constexpr std::string_view strong_close = "</strong>";
inline constexpr std::string_view href_open = "<a href=\"";
inline constexpr std::string_view target_attr_open = "target=\"";
inline constexpr std::string_view blank_target = "_blank";
inline constexpr std::string_view img_src_open = "<img src=\"";
inline constexpr std::string_view border_zero = "border=\"0\"";
inline constexpr std::string_view table_open = "<table>\n";
inline constexpr std::string_view tr_open = "<tr>\n";
inline constexpr std::string_view tr_top_open = "<tr valign=\"top\">\n";
inline constexpr std::string_view td_open = "<td>\n";
inline constexpr std::string_view gt_newline = ">\n";
inline constexpr std::string_view quote_blank = "\" ";

/// Prefix of every page title.
inline constexpr std::string_view title_prefix = "Quorvane Analysis of ";

// ---- Maker contact texts (footer and dashboard contact block)
// ------------------------------------

inline constexpr std::string_view maker_web_address = "https://www.example.com/quorvane/";
inline constexpr std::string_view maker_logo_file = "quorvane_logo.gif";
inline constexpr std::string_view maker_name = "Quorvane";
inline constexpr std::string_view maker_street = "1 Example Street";
inline constexpr std::string_view maker_suite = "Suite 100";
inline constexpr std::string_view maker_town = "Exampletown, EX 00000";
inline constexpr std::string_view maker_phone = "000-000-0000 tel";
inline constexpr std::string_view maker_fax = "000-000-0001 fax";
inline constexpr std::string_view maker_web_text = "www.example.com/quorvane/";
/// The nine texts in the order above.
inline constexpr std::array<std::string_view, 9> maker_contact_constants = {
    maker_web_address, maker_logo_file, maker_name, maker_street,   maker_suite,
    maker_town,        maker_phone,     maker_fax,  maker_web_text,
};
/// Name shown where the run's notices refer to support.
inline constexpr std::string_view maker_support_name = "Quorvane Tech Support";

} // namespace qv

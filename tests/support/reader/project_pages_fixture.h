#pragma once
/// \file
/// A small three-file project for the project pages, read from UTF-16LE reports by both passes in
/// process, so that every figure of the expected pages can be derived by hand:
///
/// "--FILES--" lists Zeta (1), alpha (2), Beta (3): the pages list alpha, Beta, Zeta.
/// Detail pages: alpha all four kinds; Beta fields only; Zeta none.
/// alpha: fields 1 "Key" and 12 "Old Noté"; relationships "ToBeta" (alpha::Key to Beta::Code)
///   and "Unused Rel" (alpha::Key to itself); layouts 1 "Main" (alpha::Key, Beta::Code through
///   ToBeta) and 2 "Spare" (a missing field: one fatal error); scripts 1 "Start" (goes to Main,
///   performs Beta's Helper) and 5 "-----" (a separator).
/// Beta: fields 4 "Code" and 20 "Stale"; scripts 7 "Helper" (If on alpha::Key, sets alpha::Key,
///   Halt Script) and 8 "Lonely’s" (no steps).
/// Zeta: field 1 "Z".
/// Obsolete: Unused Rel, Old Noté, Start, Spare (alpha); Stale, Lonely’s (Beta); Z (Zeta).
/// Dependencies: Beta is used by alpha through a script call, a relationship match field and a
/// field on a layout, and Beta's Helper sets alpha::Key; alpha is used by Beta through Helper's
/// If step.
/// Categories on: SCR_ERR and HAS_HALT. Search terms "Key", "&amp;" and "zzz".

#include "diagnostics/reporter.h"
#include "model/counting.h"
#include "settings/program_sets.h"
#include "tests/support/reader/pass2_fixture.h"

#include <string>
#include <vector>

namespace qv::test {

/// The pages' end: the footer of the run (date "2026-12-14") and the closing tags.
inline const std::string page_end_text =
    "\n<p class=\"footer\">\n\nReport generated from Quorvane&trade; Version 2.1w on "
    "2026-12-14.<br/>\n\nCopyright Quorvane.<br/>\nAll rights reserved.</p>\n\n</body>\n</html>";

/// The head and body start of the pages in the summary frame (EW_List, Search_List,
/// Obsolete_Objs), up to the text of the heading span.
inline std::string summary_frame_start(const std::string& title) {
    std::string text = "<html>\n<head>\n\n";
    for (const char* sheet : {"quorvaneCore.css", "quorvaneDashboard.css",
                              "quorvaneScriptDetail.css", "quorvaneDetails.css"})
        text += std::string("<link rel=\"stylesheet\" title=\"Default\"\nhref=\"../html/") + sheet +
                "\">\n\n";
    return text + "<title>\n" + title +
           "</title>\n</head>\n\n\n<body>\n<span class=\"pagehead\">\n";
}

/// The head of Structure, Analysis and Dependency up to the table's head row.
inline std::string file_table_head(const std::string& title_words, const std::string& heading,
                                   const std::vector<std::string>& captions) {
    std::string text = "<html>\n<head>\n<link rel=\"stylesheet\" title=\"Default\"\n"
                       "href=\"../html/quorvaneCore.css\">\n<link rel=\"stylesheet\" "
                       "title=\"Default\"\nhref=\"../html/quorvaneDashboard.css\">\n<title>\n"
                       "Quorvane Analysis of " +
                       title_words +
                       "Shop &amp; Co</title>\n</head>\n\n<body>\n"
                       "<p class=\"heading\">\n" +
                       heading +
                       "</p>\n<p class=\"help\">\nClick on a file name in the table for "
                       "details</p>\n\n<table>\n<tr valign=\"middle\">\n";
    for (const std::string& caption : captions)
        text += "<td class=\"StructureHead\">\n" + caption + "</td>\n";
    return text + "</tr>\n\n";
}

/// A row's start with the file cell.
inline std::string file_cell(const std::string& valign, const std::string& row_class, int number,
                             const std::string& link_text) {
    const std::string n = std::to_string(number);
    return "<tr valign=\"" + valign + "\">\n<td class=\"" + row_class + "\">\n<a href=\"../File_" +
           n + "/f" + n + "_MainScript.html\" \n class=\"filelink\"  target=\"f" + n + "\">\n" +
           link_text + "</a>\n</td>\n\n";
}

inline std::string cell(const std::string& css_class, const std::string& text) {
    return "<td class=\"" + css_class + "\">\n" + text + "</td>\n";
}

inline std::string count_cells(const std::string& row_class, const std::vector<int>& counts) {
    std::string text;
    for (int count : counts)
        text += cell(row_class, std::to_string(count));
    return text + "</tr>\n\n";
}

inline const std::string file_table_end = "</table>\n" + page_end_text + "\n";

class ProjectPages : public Pass2Project {
  protected:
    void SetUp() override {
        Pass2Project::SetUp();
        reset_program_sets();
        seed_encodings_used();
        for (bool& on : category_enabled)
            on = false;
        category_enabled[SCR_ERR] = true;
        category_enabled[HAS_HALT] = true;
        folder.make_folder("Details/html");
        folder.make_folder("Details/QuorvaneExtras");
    }
    void TearDown() override {
        reset_program_sets();
        Pass2Project::TearDown();
    }

    /// Reads the three reports and counts the references, as the engine does before its outputs.
    void read_shop_project() {
        project_title = "Shop &amp; Co";
        project_client = "A&amp;B &lt;x&gt;";
        project_version = "2.0";
        project_date = "2026-12-14";
        search_count = 3;
        search_strings[0] = "Key";
        search_strings[1] = "&amp;";
        search_strings[2] = "zzz";

        list_files({"Zeta", "alpha", "Beta"});
        FmpFile* alpha = file("alpha");
        alpha->script_output = alpha->field_output = true;
        alpha->relation_output = alpha->layout_output = true;
        file("Beta")->field_output = true;

        const std::string key = field_ref("Key", 1, "alpha");
        const std::string on_layout = "<Object><Type>Field</Type>";
        write_report(
            "alpha.xml", "alpha",
            catalog("FieldCatalog", text_field("Key", 1) + text_field("Old Not\u00e9", 12)) +
                catalog("RelationCatalog",
                        "<Relation><Name>ToBeta</Name><ID>1</ID><ParentField>" + key +
                            "</ParentField><ChildField>" + field_ref("Code", 4, "Beta") +
                            "</ChildField></Relation>\n<Relation><Name>Unused Rel</Name><ID>2</ID>"
                            "<ParentField>" +
                            key + "</ParentField><ChildField>" + key +
                            "</ChildField></Relation>\n") +
                catalog("LayoutCatalog",
                        "<Layout><Name>Main</Name><ID>1</ID>" + on_layout + key + "</Object>" +
                            on_layout + field_ref("Code", 4, "Beta", "ToBeta") +
                            "</Object></Layout>\n<Layout><Name>Spare</Name><ID>2</ID>" + on_layout +
                            field_ref("Gone", 99, "alpha") + "</Object></Layout>\n") +
                catalog("ScriptCatalog",
                        script_element(
                            "Start", 1,
                            step("Go to Layout", ref("LAYOUT_REF", "Main", 1, "alpha")) +
                                step("Perform Script", ref("SCRIPT_REF", "Helper", 7, "Beta"))) +
                            script_element("-----", 5, "")));
        write_report(
            "beta.xml", "Beta",
            catalog("FieldCatalog", text_field("Code", 4) + text_field("Stale", 20)) +
                catalog("ScriptCatalog",
                        script_element("Helper", 7,
                                       step("If", chunk("[ ") + key + chunk(" ]")) +
                                           step("Set Field", chunk("[ ") + key + chunk(", 1 ]")) +
                                           step("Halt Script")) +
                            script_element("Lonely\u2019s", 8, "")));
        write_report("zeta.xml", "Zeta", catalog("FieldCatalog", text_field("Z", 1)));
        run_passes();
        report_steps_total = steps_read;
        walk_files(file_tree_root, count_file_references);
        total_time_text = " 0 min,   1.5 sec.";
    }

    std::string page(const std::string& relative) { return folder.read(relative); }
    std::string extras_page(const std::string& name) {
        return page("Details/QuorvaneExtras/" + name);
    }
};

} // namespace qv::test

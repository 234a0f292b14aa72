// "Obsolete_Objs.html": file by file, every relationship, field, script and layout that nothing in
// the project uses, with counts per kind, per file and for the project. Each file's total is stored
// in its record, where "Analysis.html" (written next) shows it: "Summary.xml" set the count back
// to 0 after writing its own.
#include "diagnostics/conversions.h"
#include "html/framework/page_streams.h"
#include "html/links/object_links.h"
#include "html/links/page_names.h"
#include "html/pages/project/page_frames.h"
#include "html/pages/project/project_pages.h"
#include "model/counting.h"
#include "model/kind_trees.h"
#include "settings/tables.h"

namespace qv {

namespace {

/// What the four groups of a file's section differ in besides the kind.
struct ObsoleteGroup {
    ObjectKind kind;
    std::string_view label;      ///< "Relations:"
    std::string_view count_text; ///< " obsolete relation(s) found in file: "
    int closing_breaks;          ///< "<br/>" after the count line
};

/// The groups in the order a section lists them.
constexpr ObsoleteGroup obsolete_groups[] = {
    {ObjectKind::Relation, "Relations:", " obsolete relation(s) found in file: ", 3},
    {ObjectKind::Field, "Fields:", " obsolete field(s) found in file: ", 3},
    {ObjectKind::Script, "Scripts:", " obsolete script(s) found in file: ", 3},
    {ObjectKind::Layout, "Layouts:", " obsolete layout(s) found in file: ", 2},
};

/// The line of one obsolete object: its ID linked to its frameset (or to the kind's placeholder
/// when the file has no detail pages of the kind), then its name as stored.
void write_obsolete_line(const ObjectNode& object, const ObsoleteGroup& group) {
    if (kind_output(*object.file, group.kind)) {
        dashboard_stream << object_link(&object, group.kind, LinkMode::Details, DisplayMode::Id,
                                        up_two_dirs_string)
                         << nbsp_string;
        if (object.id < 10)
            dashboard_stream << nbsp_string;
    } else {
        dashboard_stream << href_open << up_dir_string << html_folder << "/"
                         << kind_facts(group.kind).placeholder_page << quote_newline << " "
                         << target_attr_open << xref_panel_name(object.file) << tag_end_string
                         << "(" << int64_to_string(object.id) << ") " << anchor_end_string;
    }
    dashboard_stream << object.name << br_string << '\n';
}

/// One group of a file's section; returns the number of objects listed (separator scripts are
/// never listed or counted).
int write_obsolete_group(const FmpFile& file, const ObsoleteGroup& group) {
    dashboard_stream << span_class_open << pagesubhead_class << tag_end_string << group.label
                     << span_end_string << br_string << br_newline_string;
    int count = 0;
    with_object_kind(group.kind, [&](auto traits) {
        walk_kind<decltype(traits)::kind>(file, [&](const auto* object) {
            if (object->file == nullptr || !counts_as_obsolete(*object))
                return;
            ++count;
            write_obsolete_line(*object, group);
        });
    });
    dashboard_stream << br_string << span_class_open << summary_class << tag_end_string << count
                     << group.count_text << file.display_name << span_end_string;
    for (int i = 0; i < group.closing_breaks; ++i)
        dashboard_stream << br_string;
    dashboard_stream << '\n';
    return count;
}

/// A file's section; returns the file's total, which it also stores in the file record.
int write_obsolete_file_section(FmpFile& file) {
    dashboard_stream << span_class_open << pagehead_class << tag_end_string << file.display_name
                     << span_end_string << br_string << '\n';
    int total = 0;
    for (const ObsoleteGroup& group : obsolete_groups)
        total += write_obsolete_group(file, group);
    file.obsolete_count = total;
    dashboard_stream << span_class_open << summary_class << tag_end_string << "Total of " << total
                     << " obsolete object(s) found in file: " << file.display_name
                     << span_end_string << br_string << br_string << br_string << '\n';
    return total;
}

constexpr std::string_view obsolete_note =
    "Note: This list contains elements that are not used by other Scripts, "
    "Fields, Layouts or Relations in the system; the objects may be used "
    "on an ad-hoc basis (such as a Script that is performed "
    "administratively from ScriptMaker) or contain otherwise useful "
    "information."
    "<p>"
    "Quorvane&trade; currently identifies Scripts "
    "which are executed by a \"Perform Script\" statement attached to "
    "a Button on a Layout as being used. "
    "However, Buttons may also have other kinds of "
    "Script Statements attached to them (e.g. \"Cut\"), and the objects "
    "which are affected by such Buttons are not currently identified "
    "by Quorvane&trade; as being used."
    "<p>"
    "Also, Fields or Relations which are used in the creation "
    "of Value Lists are not currently identified as being used, "
    "nor are Scripts "
    "which are performed only upon opening or closing a file."
    "<p>"
    "We plan to address all of these issues in future releases "
    "of Quorvane&trade;.  In the meantime, please use caution when "
    "referring to the list of \"Obsolete Objects\"."
    "</p>\n";

} // namespace

void write_obsolete_page() {
    const std::string path = open_summary_page(obsolete_page, "Obsolete Objects");
    begin_summary_body();
    write_summary_heading("Obsolete Objects in Project: ");
    dashboard_stream << obsolete_note << br_string << br_newline_string << '\n';
    int grand_total = 0;
    for (FmpFile* file : files_in_name_order())
        grand_total += write_obsolete_file_section(*file);
    // The number of files is that of the file records, as "Summary.xml" and the dashboard give
    // it: a name listed twice in the project file makes one file.
    dashboard_stream << span_class_open << summary_class << tag_end_string << "Grand total of "
                     << grand_total << " obsolete object(s) found in " << file_record_count
                     << " files." << span_end_string << '\n';
    dashboard_stream << br_string << br_newline_string;
    end_summary_page(path);
}

} // namespace qv

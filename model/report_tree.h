#pragma once
/// \file
/// The report tree's folders and where each output lies in them, spelled once: the report root
/// (`report_root` as the project file writes it), "Details", "Details/html",
/// "Details/QuorvaneExtras", and for each file "Details/File_<n>" with its four kind folders
/// ("Script", "Field", "Relation", "Layout").
///
/// The run adds the tree to the folder holder (diagnostics/report_folders.h) when it claims the
/// root, and each file's folders before the file's first page; from then on every output made
/// here names its folder, which the holder opens it in. Outputs made before (tests that write a
/// page alone) name no folder and open by their path, which is spelled the same way.
///
/// The root and the three folders of "Details" stay open for the run; a file's folders are open
/// while its pages are written.

#include "diagnostics/report_folders.h"
#include "model/object_kind.h"

#include <string>
#include <string_view>

namespace qv {

struct FmpFile;

/// Adds the root and "Details", "Details/html", "Details/QuorvaneExtras" to the folder holder
/// (a new tree, the folders of an earlier one forgotten).
void add_report_tree();
/// Adds "Details/File_<n>" and its four kind folders; the tree must be added.
void add_file_folders(const FmpFile& file);

/// The folders, once added; `no_report_folder` before.
ReportFolder root_report_folder();
ReportFolder details_report_folder();
ReportFolder html_report_folder();
ReportFolder extras_report_folder();
ReportFolder file_report_folder(const FmpFile& file);
ReportFolder kind_report_folder(const FmpFile& file, ObjectKind kind);

/// The outputs: in the root ("Index2.html", "Objects.xml", "Summary.xml"), in "Details/html", in
/// "Details/QuorvaneExtras", in a file's folder and in one of its kind folders.
OutputPath root_output(std::string_view name);
OutputPath html_output(std::string_view name);
OutputPath extras_output(std::string_view name);
OutputPath file_output(const FmpFile& file, std::string_view name);
OutputPath kind_output(const FmpFile& file, ObjectKind kind, std::string_view name);

} // namespace qv

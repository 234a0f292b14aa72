#pragma once
/// \file
/// Design-report reader, pass 1: reads one design report, matches it to its FileMaker file of the
/// project and creates every field, relationship, layout and script of the report's catalogs by
/// name and ID (see reader/pass1_objects.h for object creation, name checks and name search).
///
/// `next_catalog` is shared with pass 2: both passes loop "while the stream is not at its end, ask
/// `next_catalog`; 4 ends the loop, 0 to 3 hand the stream to the reader of that catalog".
///
/// Every failure met while a report is read is fatal (reported through `report_err_warn`), except
/// error 806 (a tag inside a value), which is counted and passed over.

#include <string>

namespace qv {

class XmlInputStream;
struct FmpFile;

/// Catalog start tags by catalog index: "FieldCatalog", "RelationCatalog", "LayoutCatalog",
/// "ScriptCatalog".
extern const std::string catalog_names[4];
/// Object element tags by catalog index: "Field", "Relation", "Layout", "Script".
extern const std::string catalog_element_names[4];

/// The first report, in list order, whose FileMaker file name matched no file of the project, as
/// its "--XMLINPUT--" line names it; empty while every report matched. Pass 2 names it in error
/// 800 for a listed file that no report filled.
extern std::string first_unmatched_report;

/// Reads the report at `path` (the XML input folder followed directly by `report_file_name`).
/// True when the report was read through and closed; false when its FileMaker file is not a file
/// of the project ("\nSkipping XML file for: " is printed, and the report may become
/// `first_unmatched_report`). Errors 800, 801 and 802 are fatal. File names are compared decoded
/// (xml/file_names.h).
/// Adds the scripts newly created by each script catalog to `scripts_read`.
bool read_xml_objects(const char* path, const std::string& report_file_name);
/// The file record the report at `path` fills when `read_xml_objects` reads it, or null when the
/// report cannot be opened, has no readable FileMaker file name or names no file of the project.
/// Reads no further than the name and writes nothing but what reading that name writes.
FmpFile* peek_report_file(const std::string& path);

/// The index of the next catalog start tag of the `File` element (0 field, 1 relationship,
/// 2 layout, 3 script), or 4 at the closing tag "File" or when the stream is already at its end.
/// The end of the report while seeking is error 803 "File" (fatal).
int next_catalog(XmlInputStream& stream);

/// The tag seeker behind `next_catalog`: behaves exactly as `seek_named_tag` of the scanner.
/// True at the closing tag `stop`; false at an accepted start tag (with `listed_only`, one of
/// `names[0..count-1]`, whose position goes to `index`). Error 803 with `stop` at the end of input.
bool seek_catalog_tag(XmlInputStream& stream, const std::string names[], bool listed_only,
                      int count, const std::string& stop, int& index, std::string& found);

/// The catalog readers (catalog index 0 to 3). On entry the stream stands just after the catalog's
/// start tag; on return just after its closing tag. Each reads the file's tree of its kind. An
/// element whose key (ID; a relationship's name) the tree already holds keeps the first object and
/// gives warning 204 naming the kind, the key and both names.
void read_field_catalog(XmlInputStream& stream, FmpFile* file, int catalog_index);
void read_relation_catalog(XmlInputStream& stream, FmpFile* file, int catalog_index);
void read_layout_catalog(XmlInputStream& stream, FmpFile* file, int catalog_index);
void read_script_catalog(XmlInputStream& stream, FmpFile* file, int catalog_index);

} // namespace qv

#pragma once
/// \file
/// Design-report reader, pass 1: reads one design report, matches it to its FileMaker file of the
/// project and creates every field, relationship, layout and script of the report's catalogs by
/// name and ID (see reader/pass1_objects.h for object creation, name checks and name search). The
/// catalogs and the search for the next one are those of reader/catalogs.h, which pass 2 shares.
///
/// Every failure met while a report is read is fatal (reported through `report_err_warn`), except
/// error 806 (a tag inside a value), which is counted and passed over.

#include <string>

namespace qv {

class XmlInputStream;
struct FmpFile;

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

/// The catalog readers, one per catalog. On entry the stream stands just after the catalog's start
/// tag; on return just after its closing tag. Each reads the file's tree of its kind. An element
/// whose key (ID; a relationship's name) the tree already holds keeps the first object and gives
/// warning 204 naming the kind, the key and both names.
void read_field_catalog(XmlInputStream& stream, FmpFile* file);
void read_relation_catalog(XmlInputStream& stream, FmpFile* file);
void read_layout_catalog(XmlInputStream& stream, FmpFile* file);
void read_script_catalog(XmlInputStream& stream, FmpFile* file);

} // namespace qv

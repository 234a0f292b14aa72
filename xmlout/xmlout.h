#pragma once
/// \file
/// What xmlout/ offers: the two XML documents of the report root, written from the finished model
/// (after pass 2 and reference counting).
///
/// - `write_objects_xml()` (xmlout/objects_xml.h): "Objects.xml".
/// - `write_summary_xml()` (xmlout/summary_xml.h): "Summary.xml"; it also sets `run_end`,
///   `total_time_text`, `project_totals` and leaves every file's obsolete count at 0.
/// - `xml_text` and `escape_apos` (xmlout/xml_text.h): the writer every value goes through.
/// The builders of the single elements and sections have headers of their own beside these.

#include "xmlout/objects_xml.h"
#include "xmlout/summary_xml.h"
#include "xmlout/xml_text.h"

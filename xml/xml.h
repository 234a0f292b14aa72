#pragma once
/// \file
/// The XML scanner in one include: the UTF-16LE input stream, the tag reader and navigation (with
/// the scan that passes over tags by name, and the block scans of the waiting characters), entity
/// escaping and the report-text-to-HTML conversion.

#include "xml/char_scan.h"
#include "xml/entities.h"
#include "xml/file_names.h"
#include "xml/named_tag_scan.h"
#include "xml/tag_navigation.h"
#include "xml/tag_reader.h"
#include "xml/text_to_html.h"
#include "xml/wide_char_ref.h"
#include "xml/xml_input_stream.h"

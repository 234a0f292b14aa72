#pragma once
/// \file
/// The page framework in one include: kind facts by object, page names, display texts, object and
/// same-page links, panel snippets and fields-on-layout entries; the report driver with its table
/// of page-family writers; the frame of list pages (head, navigation, sort headers, list tables)
/// and of detail pages (prefix, frameset, panel heads, caption, prev/next); cross-reference entries
/// and field rows; the path and style-sheet links of the pages in "QuorvaneExtras". The plain
/// markup builders (spans, category entries, footer) are in html/markup/; the reference texts the
/// readers build are in reader/.

#include "html/framework/detail_frame.h"
#include "html/framework/display_texts.h"
#include "html/framework/extras_pages.h"
#include "html/framework/field_rows.h"
#include "html/framework/layout_field_entries.h"
#include "html/framework/list_frame.h"
#include "html/framework/list_tables.h"
#include "html/framework/object_links.h"
#include "html/framework/page_names.h"
#include "html/framework/panel_snippets.h"
#include "html/framework/report_driver.h"
#include "html/framework/xref_entries.h"

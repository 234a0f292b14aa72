#pragma once
/// \file
/// The page framework in one include: the report driver with its table of page-family writers; the
/// frame of list pages (head, navigation, sort headers, list tables) and of detail pages (prefix,
/// frameset, panel heads, caption, prev/next); panel snippets, cross-reference entries and field
/// rows; the path and style-sheet links of the pages in "QuorvaneExtras". The link vocabulary the
/// pages share with the readers (page names, display texts, object links, kind facts by object) is
/// in html/links/; the plain markup builders (spans, category entries, footer) are in html/markup/.

#include "html/framework/detail_frame.h"
#include "html/framework/extras_pages.h"
#include "html/framework/field_rows.h"
#include "html/framework/list_frame.h"
#include "html/framework/list_tables.h"
#include "html/framework/panel_snippets.h"
#include "html/framework/report_driver.h"
#include "html/framework/xref_entries.h"

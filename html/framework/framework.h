#pragma once
/// \file
/// The HTML helpers that the design-report readers call while they read: category spans and
/// entries, page names, display texts, object and same-page links, reference texts, missing-object
/// markers and fields-on-layout entries. Include this one header to get them all.

#include "html/framework/display_texts.h"
#include "html/framework/layout_field_entries.h"
#include "html/framework/missing_markers.h"
#include "html/framework/object_links.h"
#include "html/framework/page_names.h"
#include "html/framework/panel_snippets.h"
#include "html/framework/reference_texts.h"
#include "html/framework/snippets.h"

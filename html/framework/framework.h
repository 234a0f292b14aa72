#pragma once
/// \file
/// The page framework in one include: kind facts by object, page names, display texts, object and
/// same-page links, panel snippets and fields-on-layout entries. The plain markup builders (spans,
/// category entries, footer) are in html/markup/; the reference texts the readers build are in
/// reader/.

#include "html/framework/display_texts.h"
#include "html/framework/layout_field_entries.h"
#include "html/framework/object_links.h"
#include "html/framework/page_names.h"
#include "html/framework/panel_snippets.h"

#pragma once
/// \file
/// The link vocabulary in one include: page names of objects and files, display texts, object and
/// same-page links, and the kind facts looked up by the object. All are pure functions of the model
/// as pass 1 leaves it, so the readers may call them while they read.

#include "html/links/display_texts.h"
#include "html/links/kind_facts.h"
#include "html/links/object_links.h"
#include "html/links/page_names.h"

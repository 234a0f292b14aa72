#pragma once
/// \file
/// Plain markup builders in one include: the page footer, page end and title, span tags, and the
/// category spans and error/warning entries. They read only the settings, so the model and
/// everything above it may call them.

#include "html/markup/page_markup.h"
#include "html/markup/snippets.h"

#pragma once
/// \file
/// The object-list page families in one include: what the four kinds' lists share (gathering,
/// ordering with a stable sort, writing a page of rows or the notice page) and each kind's writer.

#include "html/pages/lists/field_list.h"
#include "html/pages/lists/layout_list.h"
#include "html/pages/lists/object_list.h"
#include "html/pages/lists/relation_list.h"
#include "html/pages/lists/script_list.h"
#include "html/pages/lists/sorted_list_pages.h"
